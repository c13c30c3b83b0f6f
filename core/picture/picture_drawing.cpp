#include "core/picture/picture.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "core/math/arithmetic.h"
#include "platform/drawing/cdc.h"
#include "platform/drawing/cmem_dc.h"
#include "platform/drawing/pixel_rect.h"

namespace tarveny {
namespace {

constexpr int32_t kCheckerSquareSize = 25;
constexpr ColorRef kDarkSquareColor = MakeColorRef(128, 128, 128);
constexpr ColorRef kLightSquareColor = MakeColorRef(150, 150, 150);
constexpr ColorRef kZoomedBackgroundColor = MakeColorRef(255, 255, 255);
constexpr ColorRef kSelectionColor = MakeColorRef(255, 100, 100);
constexpr int32_t kSelectionFrameWidth = 5;

// The plain pixels of a picture and their size, as the device contexts take them.
struct PictureRows {
    std::span<const uint8_t> rgb;
    int32_t width = 0;
    int32_t height = 0;

    bool IsEmpty() const { return rgb.empty(); }
};

// Positions are worked out in 64 bits, so that far-off rectangles cannot overflow.
int32_t ToPosition(int64_t value) {
    return TruncateToInt32(static_cast<double>(value));
}

// Sets a stretch mode on a context for the duration of a draw.
class ScopedStretchMode {
  public:
    ScopedStretchMode(CDC& dc, StretchMode mode) : dc_(dc), previous_(dc.SetStretchMode(mode)) {}
    ~ScopedStretchMode() { dc_.SetStretchMode(previous_); }
    ScopedStretchMode(const ScopedStretchMode&) = delete;
    ScopedStretchMode& operator=(const ScopedStretchMode&) = delete;

  private:
    CDC& dc_;
    StretchMode previous_;
};

// The background, then the picture centred in the rectangle: shrunk to fit (scale =
// min(rect width / width, rect height / height), at most 1, sizes truncated) or
// stretched over it.
void DrawOnBackground(CDC& dc, const PixelRect& rect, ColorRef background, DrawFit fit,
                      const PictureRows& picture) {
    dc.FillSolidRect(rect, background);
    if (picture.IsEmpty()) {
        return;
    }
    int32_t drawnWidth = rect.Width();
    int32_t drawnHeight = rect.Height();
    if (fit == DrawFit::ShrinkToFit) {
        const double scale = std::min({static_cast<double>(rect.Width()) / picture.width,
                                       static_cast<double>(rect.Height()) / picture.height, 1.0});
        drawnWidth = TruncateToInt32(scale * picture.width);
        drawnHeight = TruncateToInt32(scale * picture.height);
    }
    const int32_t x = ToPosition(int64_t{rect.left} + rect.Width() / 2 - drawnWidth / 2);
    const int32_t y = ToPosition(int64_t{rect.top} + rect.Height() / 2 - drawnHeight / 2);
    ScopedStretchMode nearest(dc, StretchMode::ColorOnColor);
    dc.StretchRgbRows(PixelRect::FromSize(x, y, drawnWidth, drawnHeight), picture.rgb,
                      picture.width, picture.height);
}

// Squares of 25 × 25 pixels from the rectangle's top-left corner, RGB(150,150,150) where
// column + row is even and RGB(128,128,128) where it is odd, cut at the rectangle's edges.
void DrawCheckerboard(CDC& dc, const PixelRect& rect) {
    const int32_t columns = rect.Width() / kCheckerSquareSize + 1;
    const int32_t rows = rect.Height() / kCheckerSquareSize + 1;
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < columns; ++column) {
            PixelRect square = PixelRect::FromSize(rect.left + column * kCheckerSquareSize,
                                                   rect.top + row * kCheckerSquareSize,
                                                   kCheckerSquareSize, kCheckerSquareSize);
            square.right = std::min(square.right, rect.right);
            square.bottom = std::min(square.bottom, rect.bottom);
            const bool odd = (column + row) % 2 != 0;
            dc.FillSolidRect(square, odd ? kDarkSquareColor : kLightSquareColor);
        }
    }
}

// The picture `zoom` times its size with picture point (panX, panY) at the rectangle's
// centre; the position is lowered to the left and top edges when it lies beyond them.
void DrawZoomedPicture(CDC& dc, const PixelRect& rect, const ZoomedView& view,
                       const PictureRows& picture) {
    const float zoom = std::isfinite(view.zoom) && view.zoom > 0 ? view.zoom : 1.0f;
    const int32_t width = TruncateToInt32(static_cast<float>(picture.width) * zoom);
    const int32_t height = TruncateToInt32(static_cast<float>(picture.height) * zoom);
    const int64_t panX = TruncateToInt32(zoom * static_cast<float>(view.panX));
    const int64_t panY = TruncateToInt32(zoom * static_cast<float>(view.panY));
    const int32_t x =
        ToPosition(std::min<int64_t>(int64_t{rect.left} + rect.Width() / 2 - panX, rect.left));
    const int32_t y =
        ToPosition(std::min<int64_t>(int64_t{rect.top} + rect.Height() / 2 - panY, rect.top));
    dc.StretchRgbRows(PixelRect::FromSize(x, y, width, height), picture.rgb, picture.width,
                      picture.height);
}

// The picture at natural size, centred, or at the left and top edges when larger.
void DrawPictureAtNaturalSize(CDC& dc, const PixelRect& rect, const PictureRows& picture) {
    const int32_t x =
        ToPosition(rect.left + std::max<int64_t>(0, (int64_t{rect.Width()} - picture.width) / 2));
    const int32_t y =
        ToPosition(rect.top + std::max<int64_t>(0, (int64_t{rect.Height()} - picture.height) / 2));
    dc.StretchRgbRows(PixelRect::FromSize(x, y, picture.width, picture.height), picture.rgb,
                      picture.width, picture.height);
}

// Five one-pixel outlines, each one pixel further in than the last.
void DrawSelectionFrame(CDC& dc, const PixelRect& rect) {
    for (int32_t inset = 0; inset < kSelectionFrameWidth; ++inset) {
        dc.FrameRect({rect.left + inset, rect.top + inset, rect.right - inset, rect.bottom - inset},
                     kSelectionColor);
    }
}

}  // namespace

void Picture::Draw(CDC& dc, const PixelRect& rect, ColorRef background, DrawFit fit) const {
    std::vector<uint8_t> scratch;
    CMemDC offScreen(&dc, rect, CopyBack::OnDestroy);
    DrawOnBackground(offScreen, rect, background, fit, {PlainPixels(scratch), width_, height_});
}

void Picture::DrawFitted(CDC& dc, const PixelRect& rect, ColorRef background) const {
    std::vector<uint8_t> scratch;
    DrawOnBackground(dc, rect, background, DrawFit::ShrinkToFit,
                     {PlainPixels(scratch), width_, height_});
}

void Picture::DrawZoomed(CDC& dc, const PixelRect& rect, const ZoomedView& view) const {
    CMemDC offScreen(&dc, rect, CopyBack::OnDestroy);
    if (!offScreen.HasSurface()) {
        return;
    }
    if (checkerboard_) {
        DrawCheckerboard(offScreen, rect);
    } else {
        offScreen.FillSolidRect(rect, kZoomedBackgroundColor);
    }
    std::vector<uint8_t> scratch;
    const PictureRows picture{PlainPixels(scratch), width_, height_};
    if (!picture.IsEmpty()) {
        ScopedStretchMode nearest(offScreen, StretchMode::ColorOnColor);
        if (tiled_) {
            offScreen.TileRgbRows(rect, picture.rgb, picture.width, picture.height);
        } else if (view.zoomed) {
            DrawZoomedPicture(offScreen, rect, view, picture);
        } else {
            DrawPictureAtNaturalSize(offScreen, rect, picture);
        }
    }
    if (view.selected) {
        DrawSelectionFrame(offScreen, rect);
    }
}

}  // namespace tarveny
