#include "core/coders/byte_coder.h"

#include "core/coders/coder_keys.h"
#include "core/coders/repeating_key.h"

namespace tarveny {
namespace {

std::vector<uint8_t> ApplyDataKey(std::span<const uint8_t> input, KeyDirection direction) {
    const DataKey key = BuildDataKey();
    // Copied, then shifted in place: no pass over a buffer of zeros first.
    std::vector<uint8_t> output(input.begin(), input.end());
    ApplyRepeatingKey(output, output, key, direction);
    return output;
}

}  // namespace

std::vector<uint8_t> EncodeBytes(std::span<const uint8_t> plain) {
    return ApplyDataKey(plain, KeyDirection::Subtract);
}

std::vector<uint8_t> DecodeBytes(std::span<const uint8_t> coded) {
    return ApplyDataKey(coded, KeyDirection::Add);
}

}  // namespace tarveny
