#include "core/coders/repeating_key.h"

#include <array>
#include <cassert>
#include <cstring>

namespace tarveny {
namespace {

// Sixteen byte additions modulo 256 in one vector addition (SSE2's paddb on x86-64): every
// byte stays in its own lane, so the host's byte order does not matter.
using RepeatingKeyLanes = uint8_t __attribute__((vector_size(16)));
constexpr std::size_t kLaneBytes = sizeof(RepeatingKeyLanes);
constexpr std::size_t kMaxKeyLength = 256;

}  // namespace

void ApplyRepeatingKey(std::span<const uint8_t> input, std::span<uint8_t> output,
                       std::span<const uint8_t> key, KeyDirection direction) {
    assert(output.size() == input.size() && !key.empty() && key.size() <= kMaxKeyLength);
    // Sixteen key lengths make a whole number of vectors, so the addends repeat vector by
    // vector. Subtracting a key byte is adding its negative; one loop serves both directions.
    const std::size_t period = kLaneBytes * key.size();
    std::array<uint8_t, kLaneBytes * kMaxKeyLength> addends;
    for (std::size_t i = 0; i < period; ++i) {
        const uint8_t keyByte = key[i % key.size()];
        addends[i] = direction == KeyDirection::Add ? keyByte : static_cast<uint8_t>(-keyByte);
    }

    std::size_t position = 0;
    std::size_t phase = 0;
    for (; position + kLaneBytes <= input.size(); position += kLaneBytes) {
        RepeatingKeyLanes data;
        RepeatingKeyLanes addend;
        std::memcpy(&data, input.data() + position, kLaneBytes);
        std::memcpy(&addend, addends.data() + phase, kLaneBytes);
        const RepeatingKeyLanes sum = data + addend;
        std::memcpy(output.data() + position, &sum, kLaneBytes);
        phase += kLaneBytes;
        if (phase == period) {
            phase = 0;
        }
    }
    for (std::size_t j = 0; position + j < input.size(); ++j) {
        output[position + j] = static_cast<uint8_t>(input[position + j] + addends[phase + j]);
    }
}

}  // namespace tarveny
