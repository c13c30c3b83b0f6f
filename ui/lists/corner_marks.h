#pragma once

#include <cstdint>

#include "platform/drawing/pixel_rect.h"

namespace tarveny {

class CDC;

// The mark of a chosen cell: at each corner of the rectangle two 20-pixel strokes along
// the two edges that meet there, in a solid pen of that width and colour.
void DrawCornerMarks(CDC& dc, const PixelRect& rect, int32_t penWidth, uint32_t color);

}  // namespace tarveny
