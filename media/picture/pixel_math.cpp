/*
 * Turns computed doubles into channel bytes by truncating or rounding, held within 0..255.
 */
#include "media/picture/pixel_math.h"

#include "core/math/arithmetic.h"

namespace tarveny {

uint8_t ToChannel(double value) {
    return static_cast<uint8_t>(Clamp(TruncateToInt32(value), 0, 255));
}

uint8_t RoundToChannel(double value) {
    return ToChannel(value + 0.5);
}

}  // namespace tarveny
