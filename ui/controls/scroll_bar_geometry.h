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
    // Where a click takes the thumb.
    PixelRect thumb;
    // Where the thumb is drawn: the whole track when there is no page, the page is not
    // smaller than the range, or the range is 0.
    PixelRect paintedThumb;
};

ScrollBarLayout LayoutScrollBar(const PixelRect& client, bool horizontal, int32_t range,
                                int32_t page, int32_t position);
// Keeps a position within 0..range - page, applying the upper bound first.
int32_t ClampScrollPosition(int32_t position, int32_t range, int32_t page);
// The position while the thumb is dragged `offset` pixels along a bar of that length from
// where the drag began; a bar of 34 pixels or less leaves no track, giving 0.
int32_t DraggedScrollPosition(int32_t startPosition, int32_t offset, int32_t range,
                              int32_t page, int32_t barLength);
// The position a view moves to on a bar's notification code: 0 one back, 1 one on, 4 and 5
// the notified position, 6 the start, 7 the far end (100000, which the view clamps); other
// codes keep the current one.
int32_t ScrollBarTarget(int32_t code, int32_t notified, int32_t current);

}  // namespace tarveny
