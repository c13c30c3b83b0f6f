#pragma once

#include <cstdint>

#include "core/color/color_ref.h"

namespace tarveny {

class Picture;

// Canvas changes and crops. The canvas operations build a new frame, report each row to
// ReportProgress over the old height, and return false with the picture unchanged when the
// hook stops them, the picture has no pixels, the size is refused (beyond the pixel limit)
// or an animated picture would change size.

// A new width × height frame whose pixel (x, y) is the old pixel (sourceX + x, sourceY + y)
// where that lies inside the old picture, else the colour. Refuses sizes below 1.
bool ResizeCanvas(Picture& picture, int32_t width, int32_t height, int32_t sourceX,
                  int32_t sourceY, Rgb color);
// Centres the picture on a width × height canvas (sizes below 1 count as 1), cropping where
// the canvas is smaller; the uncovered area takes the colour.
bool CenterOnCanvas(Picture& picture, int32_t width, int32_t height, Rgb color);
// Adds margins of the colour (negative margins crop); the new width and height are at
// least 1.
bool AddMargins(Picture& picture, int32_t top, int32_t left, int32_t bottom, int32_t right,
                Rgb color);

// Makes the picture a still copy of the source's rectangle (x1, y1)-(x2, y2), corners
// inclusive, held to the source. False, the picture unchanged, unless x2 > x1 and y2 > y1
// after holding (a rectangle one pixel wide or high is not copied) or without source pixels.
// The source may be the picture itself.
bool CropFrom(Picture& picture, const Picture& source, int32_t x1, int32_t y1, int32_t x2,
              int32_t y2);

// Makes the picture a still width × height picture sampled (in the source's sampling mode)
// from the source's rectangle between the corners, walking from the smaller corner whatever
// their order; points where no source pixel is found take the outside colour. False, the
// picture unchanged, for sizes below 1 or beyond the pixel limit. The source may be the
// picture itself.
bool CropAndScaleFrom(Picture& picture, const Picture& source, float x1, float y1, float x2,
                      float y2, ColorRef outside, int32_t width, int32_t height);

}  // namespace tarveny
