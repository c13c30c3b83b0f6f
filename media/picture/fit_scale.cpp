/*
 * Works out one scale for both directions so that an item keeps its proportions and is not
 * enlarged.
 */
#include "media/picture/fit_scale.h"

#include <algorithm>

#include "core/picture/picture.h"

namespace tarveny {

float ComputeFitScale(int32_t w, int32_t h, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (w < 1 || h < 1) {
        return 1.0f;
    }
    // The difference is taken in 64 bits, where distant corners cannot overflow. A 400 × 100 item
    // in a 200 × 100 rectangle gives 0.5 and 1, so 0.5 wins.
    const float horizontal = static_cast<float>(int64_t{x2} - x1) / static_cast<float>(w);
    const float vertical = static_cast<float>(int64_t{y2} - y1) / static_cast<float>(h);
    return std::min({horizontal, vertical, 1.0f});
}

float ComputeFitScale(const Picture& picture, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return ComputeFitScale(picture.GetWidth(), picture.GetHeight(), x1, y1, x2, y2);
}

}  // namespace tarveny
