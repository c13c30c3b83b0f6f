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

}  // namespace tarveny
