#pragma once

#include <cstdint>

#include "platform/drawing/pixel_rect.h"

namespace tarveny {

// Where a thumbnail list's cells lie, and its scrolling: a grid that scrolls down, or one
// row that scrolls sideways. Derived lists change the sizes, margins and gaps. The list's
// view keeps the scroll position here in step with its scroll bars.
class ThumbLayout {
public:
    explicit ThumbLayout(bool horizontal) : horizontal_(horizontal) {}

    bool IsHorizontal() const { return horizontal_; }

    int32_t leftMargin = 15;
    int32_t topMargin = 15;
    int32_t cellWidth = 125;
    int32_t cellHeight = 105;
    int32_t columnGap = 20;
    // Space between rows; the caption is drawn inside it.
    int32_t rowGap = 30;
    int32_t captionHeight = 13;
    // A list of rows: one column whatever the width.
    bool singleColumn = false;

    // The grid's columns for a client width (one for a horizontal list, at least one).
    void UpdateColumns(int32_t clientWidth);
    int32_t GetColumns() const { return columns_; }

    // The content size for the item count, with the position clamped to what the client
    // area can show.
    void UpdateScrollRange(int32_t itemCount, int32_t clientWidth, int32_t clientHeight);
    int32_t GetContentWidth() const { return contentWidth_; }
    int32_t GetContentHeight() const { return contentHeight_; }

    int32_t GetVScrollPos() const { return vScroll_; }
    int32_t GetHScrollPos() const { return hScroll_; }
    // Clamped to 0..content size.
    void SetVScrollPos(int32_t y);
    void SetHScrollPos(int32_t x);
    // Where the view's scroll bars stand.
    void SetScroll(int32_t x, int32_t y) {
        hScroll_ = x;
        vScroll_ = y;
    }
    // Brings the item's row (or column) near the top-left corner.
    void ScrollToItem(int32_t index, int32_t clientWidth, int32_t clientHeight);
    // Moves by n cells and gaps along the list's axis.
    void ScrollByItems(int32_t n, int32_t clientWidth, int32_t clientHeight);

    // The cell of the item at that position, in client coordinates.
    PixelRect CellRect(int32_t index) const;
    // The same cell in content coordinates (without the scroll position).
    PixelRect ContentCellRect(int32_t index) const;
    // The cell with its caption and a 4-pixel border: what a paint fills and frames.
    PixelRect FrameRect(const PixelRect& cell) const;
    // The item whose cell (without caption) holds the point, or -1.
    int32_t HitTest(PixelPoint point, int32_t itemCount) const;

private:
    void ClampToClient(int32_t clientWidth, int32_t clientHeight);

    bool horizontal_;
    int32_t columns_ = 1;
    int32_t contentWidth_ = 100;
    int32_t contentHeight_ = 100;
    int32_t hScroll_ = 0;
    int32_t vScroll_ = 0;
};

}  // namespace tarveny
