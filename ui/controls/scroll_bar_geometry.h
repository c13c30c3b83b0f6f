#pragma once

// The geometry of the skinned scroll bar as pure functions. The bar is 18 pixels thick;
// its arrows are 18 × 18 squares at its two ends and the track lies between them.

#include <cstdint>

#include "platform/drawing/pixel_rect.h"

namespace tarveny {

inline constexpr int32_t kScrollBarThickness = 18;
inline constexpr int32_t kScrollArrowStep = 15;

struct ScrollBarLayout {
    PixelRect firstArrow;
    PixelRect secondArrow;
    // Where the thumb moves: its positions map onto this track, less the thumb's length.
    PixelRect track;
    // Where a click takes the thumb.
    PixelRect thumb;
    // Where the thumb is drawn: the whole track when there is no page, the page is not
    // smaller than the range, or the range is 0.
    PixelRect paintedThumb;
};

// The bar over `client` for a content of `range` pixels of which `page` show from
// `position` on. The thumb's length is the page's part of the track, at least 26 pixels; a
// thumb grown to that length keeps within the track.
ScrollBarLayout LayoutScrollBar(const PixelRect& client, bool horizontal, int32_t range,
                                int32_t page, int32_t position);

}  // namespace tarveny
