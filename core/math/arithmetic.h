#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tarveny {

// The straight-line distance between two points, computed in double so that far-apart
// points cannot overflow.
double Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// The value rounded to that many decimals, halves upwards (towards +infinity):
// 1.25 to one decimal gives 1.3, -1.26 gives -1.3.
double RoundToDecimals(float value, int32_t decimals);

// `low` when the value is below `low`, else the smaller of the value and `high`.
inline int32_t Clamp(int32_t value, int32_t low, int32_t high) {
    return value < low ? low : std::min(value, high);
}
// As above; a value that is not at or above `low` (also NaN) gives `low`.
inline float Clamp(float value, float low, float high) {
    return !(value >= low) ? low : std::min(value, high);
}

// The value truncated towards zero and limited to the int32 range; NaN gives 0. Every
// float-to-int conversion of a computed size or position goes through it, so that a
// huge or undefined value cannot overflow. Inline: the pixel operations call it for
// every sample.
inline int32_t TruncateToInt32(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value <= std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    if (value >= std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(value);  // truncates toward zero
}

}  // namespace tarveny
