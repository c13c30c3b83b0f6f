/*
 * Builds the byte map for one contrast level, either stretching the middle of the range over all
 * byte values or pressing all values into the middle. Half the level is taken from each end, and
 * the sign of that half picks the branch.
 */
#include "core/color/contrast_table.h"

#include <algorithm>

namespace tarveny {

void ContrastTable::SetLevel(int32_t level) {
    const int32_t half = std::clamp(level, -255, 255) / 2;
    if (half >= 0) {
        // half is at most 127, so span is at least 1 and can be divided by. Level 100 gives half
        // 50 and span 155: entry 50 becomes 0, entry 128 becomes 19968 / 155 = 128 and entry 205
        // becomes 255.
        const int32_t span = 255 - 2 * half;
        const int32_t rounding = (span + 1) / 2;
        for (int32_t i = 0; i < 256; ++i) {
            int32_t value = 0;
            if (i > 255 - half) {
                value = 255;
            } else if (i >= half) {
                value = ((i - half) * 255 + rounding) / span;
            }
            // Limited rather than wrapped: at the top level the stretch reaches 256.
            entries_[static_cast<std::size_t>(i)] = static_cast<uint8_t>(std::min(value, 255));
        }
        return;
    }
    // Level -100 gives margin 50: entry 0 becomes 50 and entry 255 becomes 155 + 50 = 205. The
    // results stay between the margins, so no limit is needed.
    const int32_t margin = -half;
    for (int32_t i = 0; i < 256; ++i) {
        entries_[static_cast<std::size_t>(i)] =
            static_cast<uint8_t>((128 + i * (255 - 2 * margin)) / 255 + margin);
    }
}

}  // namespace tarveny
