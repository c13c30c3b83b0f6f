/*
 * Computes where the arrows, track and thumb of a scroll bar lie, from the client rectangle and
 * the content's range, page and position. Both directions share the arithmetic along the bar, and
 * AlongBar turns its offsets into rectangles.
 */
#include "ui/controls/scroll_bar_geometry.h"

#include <algorithm>

namespace tarveny {
namespace {

constexpr int32_t kThumbOffset = 19;
constexpr int32_t kArrowsLength = 35;
constexpr int32_t kShortestThumb = 26;

// A rectangle along the bar from `start` for `length` pixels, across its thickness.
PixelRect AlongBar(const PixelRect& client, bool horizontal, int32_t start, int32_t length) {
    if (horizontal) {
        return {client.left + start, client.top, client.left + start + length,
                client.top + kScrollBarThickness};
    }
    return {client.left, client.top + start, client.left + kScrollBarThickness,
            client.top + start + length};
}

}  // namespace

ScrollBarLayout LayoutScrollBar(const PixelRect& client, bool horizontal, int32_t range,
                                int32_t page, int32_t position) {
    ScrollBarLayout layout;
    layout.firstArrow = PixelRect::FromSize(client.left, client.top, kScrollBarThickness,
                                            kScrollBarThickness);
    layout.secondArrow =
        horizontal ? PixelRect{client.right - kScrollBarThickness, client.top, client.right,
                               client.top + kScrollBarThickness}
                   : PixelRect{client.left, client.bottom - kScrollBarThickness,
                               client.left + kScrollBarThickness, client.bottom + 1};
    const int32_t barLength = horizontal ? client.Width() : client.Height();
    const int32_t track = std::max(barLength - kArrowsLength, 0);
    layout.track = AlongBar(client, horizontal, kThumbOffset, track);
    const PixelRect wholeTrack = AlongBar(client, horizontal, kThumbOffset, track + 1);
    // Returns before the divisions by range; the thumb for clicks then rests at the start of the
    // track.
    if (page <= 0 || range <= 0) {
        layout.thumb = AlongBar(client, horizontal, kThumbOffset, kShortestThumb);
        layout.paintedThumb = wholeTrack;
        return layout;
    }
    // The products are 64-bit so that a long content cannot overflow them. A track of 265 with
    // range 1000, page 250 and position 500 gives length 66 and start 132.
    int32_t length = static_cast<int32_t>(static_cast<int64_t>(track) * page / range);
    int32_t start = static_cast<int32_t>(static_cast<int64_t>(track) * position / range);
    // With page 50 and position 950 of that range, the length 13 grows to 26. The start becomes
    // 239 × 950 / 950 = 239, so the thumb ends exactly at 265; the proportional start, 251, would
    // carry it 12 pixels past the track.
    if (length <= 25) {
        length = kShortestThumb;
        // The grown thumb moves over what is left of the track.
        start = range > page ? static_cast<int32_t>(static_cast<int64_t>(std::max(track - length, 0)) *
                                                    position / (range - page))
                             : 0;
    }
    layout.thumb = AlongBar(client, horizontal, kThumbOffset + start, length);
    layout.paintedThumb = page >= range ? wholeTrack : layout.thumb;
    return layout;
}

}  // namespace tarveny
