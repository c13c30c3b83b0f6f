#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tarveny {

// The pixel layout of the screen, numbered as the video frames' bitmap kinds: 8 bits
// through the 3-3-2 colour cube, 16 bits (5-5-5), 24 bits, 32 bits.
enum class ScreenPixelKind {
    ColorCube8 = 1,
    Rgb16 = 2,
    Rgb24 = 3,
    Rgb32 = 4,
};

// 8 bits -> ColorCube8, 16 -> Rgb16, 32 -> Rgb32, any other depth -> Rgb24.
ScreenPixelKind ScreenPixelKindOfDepth(int32_t bitsPerPixel);

struct CaptureSize {
    int32_t width = 0;
    int32_t height = 0;
};

// The size of a capture: the width rounded up to a multiple of 4 and held to 4..2048; with
// the ratio kept (a ratio above 0), the height is width / ratio rounded; the height is held
// to 4..2048.
CaptureSize FitCaptureSize(int32_t width, int32_t height, bool keepRatio, double ratio);

// Converts width × height pixels of the kind, as bitmap rows (bottom row first, each padded
// to 4 bytes), into 24-bit bitmap rows (blue, green, red) in `out`. False, `out`
// untouched, for a size below 1 × 1 or a block shorter than its rows.
bool ConvertScreenPixelsTo24(std::span<const uint8_t> source, int32_t width, int32_t height,
                             ScreenPixelKind kind, std::vector<uint8_t>& out);

}  // namespace tarveny
