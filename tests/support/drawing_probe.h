#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <span>
#include <vector>

#include "platform/drawing/cdc.h"
#include "platform/drawing/pixel_rect.h"

namespace tarveny {

// Lets test failures print rectangles and points as (left, top, right, bottom) and (x, y).
void PrintTo(const PixelRect& rect, std::ostream* out);
void PrintTo(const PixelPoint& point, std::ostream* out);

}  // namespace tarveny

namespace tarveny::test {

// Colour values of the drawing tests (red in the low byte).
namespace colors {
inline constexpr uint32_t kBlack = 0x000000;
inline constexpr uint32_t kRed = 0x0000FF;
inline constexpr uint32_t kGreen = 0x00FF00;
inline constexpr uint32_t kBlue = 0xFF0000;
inline constexpr uint32_t kWhite = 0xFFFFFF;
// A 2 × 2 picture whose pixels all differ: red, green on the top row; blue, white below.
inline constexpr std::array<uint32_t, 4> kQuad = {kRed, kGreen, kBlue, kWhite};
}  // namespace colors

// Pictures for the drawing tests, as RGB rows (red, green, blue, top row first), made of
// colour values (red in the low byte).

// width × height pixels of one colour.
std::vector<uint8_t> SolidRgbRows(int32_t width, int32_t height, uint32_t color);
// The pixels in order, row after row.
std::vector<uint8_t> RgbRowsOf(std::span<const uint32_t> colors);

// Reading back what a context shows, in its logical coordinates.

// The smallest rectangle holding every pixel of the colour inside the area; empty when
// there is none.
PixelRect BoundsOfColor(const CDC& dc, const PixelRect& area, uint32_t color);
// The same for the pixels that differ from the background colour: where drawing left ink.
PixelRect BoundsOfInk(const CDC& dc, const PixelRect& area, uint32_t background);
// The number of pixels inside the area that differ from the background colour.
int64_t CountInk(const CDC& dc, const PixelRect& area, uint32_t background);
// True when every pixel of the rectangle has the colour.
bool IsFilledWith(const CDC& dc, const PixelRect& rect, uint32_t color);
// The pixels of the rectangle, row by row.
std::vector<uint32_t> PixelsOf(const CDC& dc, const PixelRect& rect);
// True when the rectangle shows colors::kQuad stretched over it by nearest pixel: each
// quarter (split at half the width and height, rounded down) filled with its colour.
bool ShowsQuad(const CDC& dc, const PixelRect& rect);

}  // namespace tarveny::test
