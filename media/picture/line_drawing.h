#pragma once

#include <cstdint>
#include <span>

#include "core/color/color_ref.h"

namespace tarveny {

// Drawing into a frame buffer of width × height pixels (3 bytes each, rows top first). Each
// refuses (false, nothing drawn) a buffer shorter than width × height × 3 bytes.

// Writes the colour at (x, y) when that lies inside; whether it did.
bool PlotPixel(std::span<uint8_t> buffer, int32_t width, int32_t height, int32_t x, int32_t y, Rgb color);

// A line stepped along its longer axis: step i plots (trunc(x1 + i·stepX), trunc(y1 + i·stepY))
// for i = 0 .. steps − 1, so the second end point itself is not plotted; a single point when
// the ends are equal. Points outside are skipped.
bool DrawLine(std::span<uint8_t> buffer, int32_t width, int32_t height, int32_t x1, int32_t y1, int32_t x2,
              int32_t y2, Rgb color);

// Paints every pixel inside the ellipse of radii rx, ry (each 1 or more) around (cx, cy):
// √(((i − cx) / rx)² + ((j − cy) / ry)²) ≤ 1.
bool FillEllipse(std::span<uint8_t> buffer, int32_t width, int32_t height, int32_t cx, int32_t cy, int32_t rx,
                 int32_t ry, Rgb color);

}  // namespace tarveny
