#include "media/picture/pixel_math.h"

#include <cmath>
#include <limits>

#include "core/math/arithmetic.h"

namespace tarveny {

int32_t TruncateToInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value <= std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    if (value >= std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(value);
}

uint8_t ToChannel(double value) {
    return static_cast<uint8_t>(Clamp(TruncateToInt(value), 0, 255));
}

uint8_t RoundToChannel(double value) {
    return ToChannel(value + 0.5);
}

}  // namespace tarveny
