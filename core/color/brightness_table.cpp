/*
 * Builds the byte map for one brightness level by shifting every entry and holding the result
 * within 0..255. Raising and lowering are separate branches, each with its own guard for the
 * extreme level, where the divisor would be zero.
 */
#include "core/color/brightness_table.h"

#include <algorithm>

namespace tarveny {

void BrightnessTable::SetLevel(int32_t level) {
    level = std::clamp(level, -255, 255);
    if (level >= 0) {
        // The last input that still maps below or onto 255 by the shift. At level 50 it is 205:
        // entry 100 becomes 50 + 20603 / 205 = 150, and entries from 206 up are 255.
        const int32_t length = 255 - level;
        const int32_t rounding = (length + 1) / 2;
        for (int32_t i = 0; i < 256; ++i) {
            // Limited rather than wrapped: at level 254 entry 1 would be 256.
            const int32_t value =
                (length == 0 || i > length) ? 255 : level + (i * length + rounding) / length;
            entries_[static_cast<std::size_t>(i)] = static_cast<uint8_t>(std::min(value, 255));
        }
        return;
    }
    // At level -50, entries below 50 become 0 and entry 100 becomes (50 * 205 + 103) / 205 = 50.
    // At -255 length is 0, and testing it first avoids dividing by zero.
    const int32_t shift = -level;
    const int32_t length = 255 - shift;
    const int32_t rounding = (length + 1) / 2;
    for (int32_t i = 0; i < 256; ++i) {
        const int32_t value =
            (length == 0 || i < shift) ? 0 : ((i - shift) * length + rounding) / length;
        entries_[static_cast<std::size_t>(i)] = static_cast<uint8_t>(std::min(value, 255));
    }
}

}  // namespace tarveny
