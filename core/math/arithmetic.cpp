/*
 * Computes distances and decimal rounding in double: 1.25 to one decimal becomes 12.5, then
 * floor(13.0), then 1.3.
 */
#include "core/math/arithmetic.h"

#include <cmath>

namespace tarveny {

double Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return std::hypot(static_cast<double>(x1) - x2, static_cast<double>(y1) - y2);
}

double RoundToDecimals(float value, int32_t decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::floor(value * scale + 0.5) / scale;
}

}  // namespace tarveny
