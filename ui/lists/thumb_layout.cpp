/*
 * Works out where cells lie and how far the list can scroll. UpdateColumns has to run before
 * UpdateScrollRange, which derives the number of rows from the columns. Cells are placed in
 * content coordinates first, then shifted by the scroll position for hit testing.
 */
#include "ui/lists/thumb_layout.h"

#include <algorithm>

namespace tarveny {

void ThumbLayout::UpdateColumns(int32_t clientWidth) {
    // The last column needs no gap after it, which the 20 makes up for at the default gap. Four
    // default columns need 590 pixels: 580 / 145 = 4, while a width of 589 gives 3.
    columns_ = horizontal_ || singleColumn
                   ? 1
                   : std::max(1, (clientWidth - 2 * leftMargin + 20) / (cellWidth + columnGap));
}

void ThumbLayout::UpdateScrollRange(int32_t itemCount, int32_t clientWidth, int32_t clientHeight) {
    // Rounds up, so 10 items in 4 columns take 3 rows. In a horizontal list, with one column, this
    // counts the items.
    const int32_t rows = (itemCount + columns_ - 1) / columns_;
    if (horizontal_) {
        contentWidth_ = 2 * leftMargin + rows * (cellWidth + columnGap);
    } else {
        contentHeight_ = 2 * topMargin + rows * (cellHeight + rowGap);
    }
    ClampToClient(clientWidth, clientHeight);
}

void ThumbLayout::ClampToClient(int32_t clientWidth, int32_t clientHeight) {
    if (horizontal_) {
        // The limit is negative when the content is narrower than the client area, so 0 is applied
        // last and wins.
        hScroll_ = std::max(0, std::min(hScroll_, contentWidth_ - clientWidth));
    } else {
        vScroll_ = std::max(0, std::min(vScroll_, contentHeight_ - clientHeight));
    }
}

void ThumbLayout::SetVScrollPos(int32_t y) {
    vScroll_ = std::clamp(y, 0, std::max(0, contentHeight_));
}

void ThumbLayout::SetHScrollPos(int32_t x) {
    hScroll_ = std::clamp(x, 0, std::max(0, contentWidth_));
}

void ThumbLayout::ScrollToItem(int32_t index, int32_t clientWidth, int32_t clientHeight) {
    if (horizontal_) {
        hScroll_ = index * (cellWidth + columnGap) + leftMargin - 20;
    } else {
        // Leaves 20 pixels above the cell: item 9 in 4 default columns lies at 285 and scrolls to
        // 265. Item 0 gives -5, which the clamp turns into 0.
        vScroll_ = topMargin + (index / columns_) * (cellHeight + rowGap) - 20;
    }
    ClampToClient(clientWidth, clientHeight);
}

// A negative n moves back. In a grid n counts rows, not single items.
void ThumbLayout::ScrollByItems(int32_t n, int32_t clientWidth, int32_t clientHeight) {
    if (horizontal_) {
        hScroll_ += n * (cellWidth + columnGap);
    } else {
        vScroll_ += n * (cellHeight + rowGap);
    }
    ClampToClient(clientWidth, clientHeight);
}

PixelRect ThumbLayout::ContentCellRect(int32_t index) const {
    const int32_t column = horizontal_ ? index : index % columns_;
    const int32_t row = horizontal_ ? 0 : index / columns_;
    const int32_t x = leftMargin + column * (cellWidth + columnGap);
    const int32_t y = topMargin + row * (cellHeight + rowGap);
    return PixelRect::FromSize(x, y, cellWidth, cellHeight);
}

PixelRect ThumbLayout::CellRect(int32_t index) const {
    const PixelRect content = ContentCellRect(index);
    return PixelRect::FromSize(content.left - hScroll_, content.top - vScroll_, cellWidth, cellHeight);
}

PixelRect ThumbLayout::FrameRect(const PixelRect& cell) const {
    // With the default sizes a frame reaches 18 pixels below its cell and the next row's frame 4
    // above, which fits the row gap of 30.
    return {cell.left - 4, cell.top - 4, cell.right + 4, cell.bottom + captionHeight + 5};
}

int32_t ThumbLayout::HitTest(PixelPoint point, int32_t itemCount) const {
    for (int32_t index = 0; index < itemCount; ++index) {
        if (CellRect(index).Contains(point)) {
            return index;
        }
    }
    return -1;
}

}  // namespace tarveny
