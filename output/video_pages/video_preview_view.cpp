/*
 * Computes where the movie picture goes in a page area and paints the latest frame scaled to the
 * view. The placement is integer arithmetic that picks a size, centres it and then clips it to the
 * area. The view holds one frame at a time: SetFrame replaces it and Clear drops it, and both ask
 * for a repaint, so OnPaint needs nothing but the stored rows and size.
 */
#include "output/video_pages/video_preview_view.h"

#include <algorithm>

#include "platform/drawing/cdc.h"

namespace tarveny {

PixelRect PlaceVideoPreview(const PixelRect& area) {
    // A negative extent counts as zero, and 64 bits keep the products below from overflowing.
    const int64_t areaWidth = std::max(0, area.Width());
    const int64_t areaHeight = std::max(0, area.Height());
    int64_t width = CVideoPreviewView::kMovieWidth;
    int64_t height = CVideoPreviewView::kMovieHeight;
    if (areaWidth < width || areaHeight < height) {
        // The side with the smaller share of the movie's size limits.
        if (areaWidth * CVideoPreviewView::kMovieHeight <= areaHeight * CVideoPreviewView::kMovieWidth) {
            width = areaWidth;
            // For an area of 400 × 400, 400 × 549 = 219600 is below 400 × 732 = 292800, so the
            // width limits: 400 wide and 219600 / 732 = 300 high, with 50 pixels left above and
            // below.
            height = areaWidth * CVideoPreviewView::kMovieHeight / CVideoPreviewView::kMovieWidth;
        } else {
            height = areaHeight;
            width = areaHeight * CVideoPreviewView::kMovieWidth / CVideoPreviewView::kMovieHeight;
        }
    }
    const int64_t left = area.left + (areaWidth - width) / 2;
    const int64_t top = area.top + (areaHeight - height) / 2;
    PixelRect placed{static_cast<int32_t>(std::max<int64_t>(left, area.left)),
                     static_cast<int32_t>(std::max<int64_t>(top, area.top)),
                     static_cast<int32_t>(std::min<int64_t>(left + width, area.right)),
                     static_cast<int32_t>(std::min<int64_t>(top + height, area.bottom))};
    if (placed.Width() % 2 != 0) {
        --placed.right;
    }
    return placed;
}

CVideoPreviewView::CVideoPreviewView(QWidget* parent) : CWnd(parent) {}

void CVideoPreviewView::SetFrame(std::vector<uint8_t> rgb, int32_t width, int32_t height) {
    if (width < 1 || height < 1 ||
        rgb.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
        return;
    }
    // Rows and size change together, because OnPaint reads the rows by the stored size.
    rgb_ = std::move(rgb);
    width_ = width;
    height_ = height;
    ++frameCount_;
    Invalidate();
}

void CVideoPreviewView::Clear() {
    rgb_.clear();
    // HasFrame tests the width, so zero makes the next paint black. The frame count runs on.
    width_ = 0;
    height_ = 0;
    Invalidate();
}

void CVideoPreviewView::OnPaint(CDC& dc) {
    const PixelRect client = PixelRect::FromSize(0, 0, width(), height());
    if (!HasFrame()) {
        dc.FillSolidRect(client, 0x000000);
        return;
    }
    dc.SetStretchMode(StretchMode::Halftone);
    dc.StretchRgbRows(client, rgb_, width_, height_);
}

}  // namespace tarveny
