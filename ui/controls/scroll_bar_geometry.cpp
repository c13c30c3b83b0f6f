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
    const int32_t track = barLength - kArrowsLength;
    const PixelRect wholeTrack = AlongBar(client, horizontal, kThumbOffset, std::max(track + 1, 0));
    if (page <= 0 || range <= 0) {
        layout.thumb = AlongBar(client, horizontal, kThumbOffset, kShortestThumb);
        layout.paintedThumb = wholeTrack;
        return layout;
    }
    int32_t length = static_cast<int32_t>(static_cast<int64_t>(track) * page / range);
    if (length <= 25) {
        length = kShortestThumb;
    }
    const int32_t start =
        static_cast<int32_t>(static_cast<int64_t>(track) * position / range) + kThumbOffset;
    layout.thumb = AlongBar(client, horizontal, start, length);
    layout.paintedThumb = page >= range ? wholeTrack : layout.thumb;
    return layout;
}

int32_t ClampScrollPosition(int32_t position, int32_t range, int32_t page) {
    return std::max(0, std::min(position, range - page));
}

int32_t DraggedScrollPosition(int32_t startPosition, int32_t offset, int32_t range,
                              int32_t page, int32_t barLength) {
    const int32_t track = barLength - 34;
    if (track <= 0) {
        return 0;
    }
    const int64_t moved = static_cast<int64_t>(offset) * range / track;
    return ClampScrollPosition(static_cast<int32_t>(startPosition + moved), range, page);
}

int32_t ScrollBarTarget(int32_t code, int32_t notified, int32_t current) {
    switch (code) {
        case 0:
            return current - 1;
        case 1:
            return current + 1;
        case 4:
        case 5:
            return notified;
        case 6:
            return 0;
        case 7:
            return 100000;
        default:
            return current;
    }
}

}  // namespace tarveny
