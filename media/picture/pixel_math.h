#pragma once

#include <cstdint>

#include "core/math/arithmetic.h"

namespace tarveny {

// Computed channel values as bytes. Like every float-to-int conversion of the pixel
// operations (TruncateToInt32, core/math/arithmetic.h for positions and sizes), a NaN or
// an out-of-range value never wraps.

// Truncated toward zero, limited to 0..255; NaN gives 0.
inline uint8_t ToChannel(double value) {
    return static_cast<uint8_t>(Clamp(TruncateToInt32(value), 0, 255));
}

// Rounded (+0.5, then truncated), limited to 0..255.
inline uint8_t RoundToChannel(double value) {
    return ToChannel(value + 0.5);
}

// RoundToChannel of a finite value of at least 0, without the conversions to double:
// the whole part, plus one when the fraction (exact in float) is at least a half.
inline uint8_t RoundNonNegativeToChannel(float value) {
    if (value >= 255.0f) {
        return 255;
    }
    const auto whole = static_cast<int32_t>(value);
    return static_cast<uint8_t>(whole + (value - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}

}  // namespace tarveny
