#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/msvc_random.h"

namespace tarveny::test {

// Lengths around the 32-byte key period and the 8-byte cipher block.
inline constexpr std::array<std::size_t, 6> kRoundTripLengths = {0, 1, 31, 32, 33, 100};

// Reproducible bytes of every value.
inline std::vector<uint8_t> SampleBytes(std::size_t length, uint32_t seed = 7) {
    MsvcRandom random(seed);
    std::vector<uint8_t> bytes(length);
    for (auto& byte : bytes) {
        byte = static_cast<uint8_t>(random.Next());
    }
    return bytes;
}

// Bytes written as hexadecimal digits, blanks allowed between them.
inline std::vector<uint8_t> HexBytes(std::string_view text) {
    std::vector<uint8_t> bytes;
    int pending = -1;
    for (const char c : text) {
        int value;
        if (c >= '0' && c <= '9') {
            value = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            value = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            value = c - 'A' + 10;
        } else {
            continue;
        }
        if (pending < 0) {
            pending = value;
        } else {
            bytes.push_back(static_cast<uint8_t>(pending << 4 | value));
            pending = -1;
        }
    }
    return bytes;
}

}  // namespace tarveny::test
