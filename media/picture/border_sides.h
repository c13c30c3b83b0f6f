#pragma once

#include <cstdint>

namespace tarveny {

// The four zone sizes of a border operation, in pixels. A pixel (x, y) of a W × H picture
// lies in the border when x < left, y < top, x > W − right − 1 or y > H − bottom − 1; the
// rest is the inner area.
struct BorderSides {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool IsInner(int64_t x, int64_t y, int64_t width, int64_t height) const {
        return x >= left && y >= top && x < width - right && y < height - bottom;
    }
    bool HasNegative() const { return left < 0 || top < 0 || right < 0 || bottom < 0; }
};

}  // namespace tarveny
