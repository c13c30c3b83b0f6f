#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace tarveny {

// Called before each output row of a long pixel loop with the row index; false stops it.
using RowHook = std::function<bool(int32_t row)>;

// Per-channel median of 3-byte pixels (width × height, rows unpadded) over the square
// window of side 2 × radius − 1 around each pixel, clipped to the picture: the window's
// values of each channel are sorted and the one at index count / 2 is taken (near the
// borders, where the count may be even, the upper of the two middle values). Radius 1
// copies the pixels. Reads only the source and writes the target, which must not overlap.
// False when an argument is refused (radius below 1, a size below 1 pixel, a block
// shorter than the pixels) with the target untouched, or when the hook stops the filter,
// with the rows before that row written.
bool ApplyMedianKernel(std::span<const uint8_t> source, std::span<uint8_t> target, int32_t width,
                       int32_t height, int32_t radius, const RowHook& beforeRow = {});

}  // namespace tarveny
