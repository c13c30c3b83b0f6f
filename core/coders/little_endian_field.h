#pragma once

#include <cstdint>

namespace tarveny {

// The 32-bit little-endian fields of the coders' formats (length fields, the scrambler's
// marker), read and written byte by byte so that alignment and host order do not matter.
inline uint32_t LoadUint32Le(const uint8_t* bytes) {
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
           uint32_t{bytes[3]} << 24;
}

inline void StoreUint32Le(uint32_t value, uint8_t* bytes) {
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

}  // namespace tarveny
