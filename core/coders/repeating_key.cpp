#include "core/coders/repeating_key.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace tarveny {

void ApplyRepeatingKey(std::span<const uint8_t> input, std::span<uint8_t> output,
                       std::span<const uint8_t> key, KeyDirection direction) {
    assert(output.size() == input.size() && !key.empty() && key.size() <= 256);
    // Subtracting a key byte is adding its negative; one loop serves both directions.
    std::array<uint8_t, 256> addend{};
    for (std::size_t j = 0; j < key.size(); ++j) {
        addend[j] = direction == KeyDirection::Add ? key[j] : static_cast<uint8_t>(-key[j]);
    }
    // Whole key lengths at a time keep the inner loop free of the modulo, so it vectorises.
    for (std::size_t start = 0; start < input.size(); start += key.size()) {
        const std::size_t count = std::min(key.size(), input.size() - start);
        const uint8_t* in = input.data() + start;
        uint8_t* out = output.data() + start;
        for (std::size_t j = 0; j < count; ++j) {
            out[j] = static_cast<uint8_t>(in[j] + addend[j]);
        }
    }
}

}  // namespace tarveny
