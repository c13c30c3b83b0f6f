#pragma once

#include <cstdint>

namespace tarveny {

// Computed channel values as bytes. Like every float-to-int conversion of the pixel
// operations (TruncateToInt32, core/math/arithmetic.h for positions and sizes), a NaN or
// an out-of-range value never wraps.

// Truncated toward zero, limited to 0..255; NaN gives 0.
uint8_t ToChannel(double value);

// Rounded (+0.5, then truncated), limited to 0..255.
uint8_t RoundToChannel(double value);

}  // namespace tarveny
