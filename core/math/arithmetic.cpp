#include "core/math/arithmetic.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarveny {

double Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return std::hypot(static_cast<double>(x1) - x2, static_cast<double>(y1) - y2);
}

double RoundToDecimals(float value, int32_t decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::floor(value * scale + 0.5) / scale;
}

int32_t Clamp(int32_t value, int32_t low, int32_t high) {
    return value < low ? low : std::min(value, high);
}

float Clamp(float value, float low, float high) {
    return !(value >= low) ? low : std::min(value, high);
}

int32_t TruncateToInt32(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    const double truncated = std::trunc(value);
    if (truncated <= std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    if (truncated >= std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(truncated);
}

}  // namespace tarveny
