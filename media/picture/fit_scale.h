#pragma once

#include <cstdint>

namespace tarveny {

class Picture;

// The scale that fits a w × h item into the rectangle (x1, y1)–(x2, y2):
// min((x2 − x1) / w, (y2 − y1) / h), at most 1. An item without area gives 1.
float ComputeFitScale(int32_t w, int32_t h, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The same for the picture's width and height.
float ComputeFitScale(const Picture& picture, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

}  // namespace tarveny
