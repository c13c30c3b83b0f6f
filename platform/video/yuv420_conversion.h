#pragma once

#include <cstddef>
#include <cstdint>

namespace tarveny {

// The three planes of an 8-bit 4:2:0 picture: luma at full size, each chroma plane at half
// the width and height (rounded up). Strides in bytes; the caller owns the memory.
struct Yuv420Planes {
    uint8_t* luma = nullptr;
    int32_t lumaStride = 0;
    uint8_t* blueDifference = nullptr;
    int32_t blueDifferenceStride = 0;
    uint8_t* redDifference = nullptr;
    int32_t redDifferenceStride = 0;
};

// Converts B,G,R,x rows (the top row at `top`, the next one `stride` bytes further, which
// may be negative) into the planes, in the ranges MPEG video takes (ITU-R BT.601: luma 16 to
// 235, chroma 16 to 240 around 128). Each chroma sample comes from the mean of its 2 x 2
// pixels, centred between them as MPEG-1 places it; an odd last column or row pairs with
// itself. Does nothing for a width or height below 1.
void ConvertBgrxToYuv420(const uint8_t* top, std::ptrdiff_t stride, int32_t width, int32_t height,
                         const Yuv420Planes& planes);

}  // namespace tarveny
