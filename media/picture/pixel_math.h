#pragma once

#include <cstdint>

namespace tarveny {

// Every float-to-int conversion of the pixel operations goes through TruncateToInt, so
// that a NaN, an infinity or a far-away value never becomes an index or a size.

// Truncated toward zero and limited to the int32 range; NaN gives 0.
int32_t TruncateToInt(double value);

// A computed channel value as a byte: truncated toward zero, limited to 0..255.
uint8_t ToChannel(double value);

// A channel value rounded (+0.5, then truncated), limited to 0..255.
uint8_t RoundToChannel(double value);

}  // namespace tarveny
