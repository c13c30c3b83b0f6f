/*
 * Draws a horizontal slider from strip art and lets the user drag its thumb. SliderThumbLeft turns
 * a position into the thumb's place for painting and for testing a press, and SliderPositionAt
 * turns the pointer's x back into a position during a drag. A press on the thumb sets dragging_,
 * moves then change position_, and the release ends the drag with a final report to the owner.
 * SetRange, SetPos and Enable repaint without reporting.
 */
#include "ui/controls/skin_slider.h"

#include <algorithm>
#include <array>

#include "core/picture/picture.h"
#include "platform/drawing/cmem_dc.h"
#include "resources/art/bitmap_art.h"
#include "ui/controls/strip_image.h"
#include "ui/dialogs/app_dialog.h"

namespace tarveny {
namespace {

constexpr int32_t kSliderStripId = 296;
// The part of the client width that is not available for the thumb's travel; both conversions
// below must use the same value.
constexpr int32_t kTrackInset = 25;
constexpr int32_t kThumbGrip = 19;

struct SliderLook {
    StripImage leftCap, middle, rightCap, centreMark, thumb;
};

// The columns are the same for both looks; `top` chooses the row of the strip.
SliderLook CutSliderLook(const Picture& strip, int32_t top) {
    namespace sl = art::slider;
    auto cut = [&](const art::ArtRect& columns) {
        return CutStripImage(strip, {columns.left, top, columns.right, top + sl::kLookHeight});
    };
    return {cut(sl::kLeftCap), cut(sl::kMiddle), cut(sl::kRightCap), cut(sl::kCentreMark),
            cut(sl::kThumb)};
}

// Enabled and disabled looks, cut when the first slider is made.
const std::array<SliderLook, 2>& SharedSliderLooks() {
    static const std::array<SliderLook, 2> looks = [] {
        Picture strip;
        strip.LoadBitmapResource(kSliderStripId);
        return std::array<SliderLook, 2>{CutSliderLook(strip, art::slider::kEnabledTop),
                                         CutSliderLook(strip, art::slider::kDisabledTop)};
    }();
    return looks;
}

}  // namespace

int32_t SliderThumbLeft(int32_t left, int32_t right, int32_t position, int32_t maximum) {
    const int32_t track = right - left - kTrackInset;
    if (maximum <= 0 || track <= 0) {
        // The same place that position 0 has on a slider with room.
        return left + 15 - 9;
    }
    // On a client area from 0 to 225 the track is 200 long; position 5 of 10 gives 100 + 15 - 9 =
    // 106. The fraction is dropped before the 9 is taken off.
    return left + static_cast<int32_t>(static_cast<double>(track) * position / maximum + 15) - 9;
}

int32_t SliderPositionAt(int32_t left, int32_t right, int32_t x, int32_t maximum) {
    const int32_t track = right - left - kTrackInset;
    if (maximum <= 0 || track <= 0) {
        return 0;
    }
    const auto position =
        static_cast<int32_t>(static_cast<int64_t>(x - left - 15) * maximum / track);
    // The capture lets x run past the ends; x = 300 would give 14 and is held at 10.
    return std::clamp(position, 0, maximum);
}

CSkinSlider::CSkinSlider(CAppDialog* owner, bool notifyWhileDragging, QWidget* parent)
    : CWnd(parent), owner_(owner), notifyWhileDragging_(notifyWhileDragging) {
    SharedSliderLooks();
    setFocusPolicy(Qt::NoFocus);
}

void CSkinSlider::SetRange(int32_t maximum) {
    // position_ is left as it is, not refitted to the new maximum.
    maximum_ = maximum;
    update();
}

void CSkinSlider::SetPos(int32_t position) {
    position_ = position;
    update();
}

void CSkinSlider::Enable(bool enabled) {
    enabled_ = enabled;
    setEnabled(enabled);
    update();
}

void CSkinSlider::OnPaint(CDC& dc) {
    const PixelRect c = GetClientRect();
    const SliderLook& look = SharedSliderLooks()[enabled_ ? 0 : 1];
    const int32_t height = art::slider::kLookHeight;
    CMemDC memory(&dc, c, CopyBack::OnDestroy);
    memory.FillSolidRect(c, art::kDialogBackground);
    look.leftCap.Draw(memory, {c.left, c.top, c.left + 6, c.top + height});
    look.rightCap.Draw(memory, {c.right - 6, c.top, c.right, c.top + height});
    // Reaches one column into the right cap and, being drawn later, covers it there. The centre
    // mark and then the thumb go on top.
    look.middle.Draw(memory, {c.left + 6, c.top, c.right - 5, c.top + height});
    const int32_t centre = (c.left + c.right) / 2;
    look.centreMark.Draw(memory, {centre - 2, c.top, centre + 3, c.top + height});
    const int32_t thumbLeft = SliderThumbLeft(c.left, c.right, position_, maximum_);
    look.thumb.Draw(memory, {thumbLeft, c.top, thumbLeft + 14, c.top + height});
}

void CSkinSlider::OnLButtonDown(uint32_t, PixelPoint point) {
    if (!enabled_) {
        return;
    }
    const int32_t thumbLeft = SliderThumbLeft(0, width(), position_, maximum_);
    // The grip is wider than the 14 pixels painted, reaching 5 further to the right. A press
    // elsewhere does not move the thumb.
    if (point.x >= thumbLeft && point.x < thumbLeft + kThumbGrip && point.y >= 0 &&
        point.y < kThumbGrip) {
        SetCapture();
        dragging_ = true;
    }
}

void CSkinSlider::OnMouseMove(uint32_t, PixelPoint point) {
    if (!enabled_ || !dragging_) {
        return;
    }
    // Where the thumb was gripped is not remembered, so the first move brings it under the
    // pointer.
    position_ = SliderPositionAt(0, width(), point.x, maximum_);
    if (notifyWhileDragging_ && owner_ != nullptr) {
        owner_->OnSliderChanged(position_, this, 0);
    }
    update();
}

void CSkinSlider::OnLButtonUp(uint32_t, PixelPoint) {
    ReleaseCapture();
    if (!dragging_) {
        return;
    }
    // Cleared before the owner is called, so IsDragging() is already false in its handler. The
    // report comes even if the position did not change.
    dragging_ = false;
    if (owner_ != nullptr) {
        owner_->OnSliderChanged(position_, this, 1);
    }
}

}  // namespace tarveny
