#include "core/coders/repeating_key.h"

#include <array>
#include <cassert>
#include <cstring>

namespace tarveny {
namespace {

constexpr std::size_t kWordLength = sizeof(uint64_t);
constexpr std::size_t kMaxKeyLength = 256;
constexpr uint64_t kLowSevenBits = 0x7f7f7f7f7f7f7f7full;
constexpr uint64_t kHighBits = 0x8080808080808080ull;

// Eight byte additions modulo 256 in one 64-bit addition: the low seven bits of each byte
// are added with the carry stopped at the high bit, which is then set by exclusive or.
// Every byte stays in its own lane, so the host's byte order does not matter.
uint64_t AddBytewise(uint64_t a, uint64_t b) {
    return ((a & kLowSevenBits) + (b & kLowSevenBits)) ^ ((a ^ b) & kHighBits);
}

}  // namespace

void ApplyRepeatingKey(std::span<const uint8_t> input, std::span<uint8_t> output,
                       std::span<const uint8_t> key, KeyDirection direction) {
    assert(output.size() == input.size() && !key.empty() && key.size() <= kMaxKeyLength);
    // Eight key lengths make a whole number of words, so the addends repeat word by word.
    // Subtracting a key byte is adding its negative; one loop serves both directions.
    const std::size_t period = kWordLength * key.size();
    std::array<uint8_t, kWordLength * kMaxKeyLength> addends;
    for (std::size_t i = 0; i < period; ++i) {
        const uint8_t keyByte = key[i % key.size()];
        addends[i] = direction == KeyDirection::Add ? keyByte : static_cast<uint8_t>(-keyByte);
    }

    std::size_t position = 0;
    std::size_t phase = 0;
    for (; position + kWordLength <= input.size(); position += kWordLength) {
        uint64_t data;
        uint64_t addend;
        std::memcpy(&data, input.data() + position, kWordLength);
        std::memcpy(&addend, addends.data() + phase, kWordLength);
        const uint64_t sum = AddBytewise(data, addend);
        std::memcpy(output.data() + position, &sum, kWordLength);
        phase += kWordLength;
        if (phase == period) {
            phase = 0;
        }
    }
    for (std::size_t j = 0; position + j < input.size(); ++j) {
        output[position + j] = static_cast<uint8_t>(input[position + j] + addends[phase + j]);
    }
}

}  // namespace tarveny
