/*
 * Draws a scroll bar from pieces of one strip bitmap and turns mouse input into scroll positions.
 * A press looks up the part under the pointer in CurrentLayout and stores it in mode_, which then
 * decides what timer ticks and mouse moves do and which piece OnPaint shows pressed. Steps and
 * drags both set position_ first and then go through TellOwner, while the setters change the bar
 * without telling the owner. The cut images are shared by the bars; range, page, position and mode
 * belong to one bar.
 */
#include "ui/controls/skin_scroll_bar.h"

#include <array>

#include "core/picture/picture.h"
#include "platform/drawing/cmem_dc.h"
#include "resources/art/bitmap_art.h"
#include "ui/controls/strip_image.h"
#include "ui/dialogs/app_dialog.h"

namespace tarveny {
namespace {

constexpr int32_t kScrollStripId = 293;
// The thumb's two ends keep these lengths along the bar, and the middle piece is stretched over
// what remains between them.
constexpr int32_t kStartCapLength = 12;
constexpr int32_t kEndCapLength = 13;

// The images of one look (a column of the strip).
struct ScrollLook {
    StripImage firstArrow, thumbStart, thumbMiddle, thumbEnd, secondArrow;
};

struct ScrollImages {
    std::array<ScrollLook, 2> looks;  // normal, pressed
    StripImage track;
};

ScrollImages CutScrollImages(bool horizontal) {
    namespace bar = art::scroll_bar;
    Picture strip;
    strip.LoadBitmapResource(kScrollStripId);
    auto cut = [&](int32_t left, int32_t top, int32_t bottom) {
        StripImage image = CutStripImage(strip, {left, top, left + bar::kColumnWidth, bottom});
        // The strip holds the pieces of a vertical bar. A quarter turn counter-clockwise brings a
        // piece's top edge to the left, so the first arrow and the thumb's start come out on the
        // left of a horizontal bar.
        return horizontal ? TurnedLeft(image) : image;
    };
    ScrollImages images;
    for (size_t look = 0; look < images.looks.size(); ++look) {
        const int32_t left = bar::kColumnLefts[look];
        images.looks[look] = {cut(left, bar::kFirstArrowTop, bar::kFirstArrowBottom),
                              cut(left, bar::kThumbStartTop, bar::kThumbStartBottom),
                              cut(left, bar::kThumbMiddleTop, bar::kThumbMiddleBottom),
                              cut(left, bar::kThumbEndTop, bar::kThumbEndBottom),
                              cut(left, bar::kSecondArrowTop, bar::kSecondArrowBottom)};
    }
    // The track has a single look, taken from the normal column.
    images.track = cut(bar::kColumnLefts[0], bar::kTrackTop, bar::kTrackBottom);
    return images;
}

// Built when the first bar of each orientation is made; shared by all bars.
const ScrollImages& SharedScrollImages(bool horizontal) {
    // Both statics are filled on the first call, whichever orientation is asked for; later calls
    // just pick one.
    static const ScrollImages vertical = CutScrollImages(false);
    static const ScrollImages turned = CutScrollImages(true);
    return horizontal ? turned : vertical;
}

}  // namespace

CSkinScrollBar::CSkinScrollBar(CAppDialog* owner, bool horizontal, QWidget* parent)
    : CWnd(parent), owner_(owner), horizontal_(horizontal) {
    // The result is dropped: the call is here so that loading and cutting are done before the
    // first paint.
    SharedScrollImages(horizontal);
    setFocusPolicy(Qt::NoFocus);
}

// A position past the end is pulled back: range 100, page 30 and position 90 give 70. The owner is
// not told.
void CSkinScrollBar::SetScrollInfo(int32_t range, int32_t page, int32_t position) {
    range_ = range;
    page_ = page;
    position_ = position > range - page ? range - page : position;
    update();
}

// Does not call TellOwner, so an owner can set the position from its own scroll handler without
// starting a loop.
void CSkinScrollBar::SetScrollPos(int32_t position) {
    position_ = position;
    update();
}

void CSkinScrollBar::Enable(bool enabled) {
    enabled_ = enabled;
    setEnabled(enabled);
    update();
}

// Worked out anew from the present size and values, so a resize or a new range needs no other
// bookkeeping.
ScrollBarLayout CSkinScrollBar::CurrentLayout() const {
    return LayoutScrollBar(GetClientRect(), horizontal_, range_, page_, position_);
}

void CSkinScrollBar::OnPaint(CDC& dc) {
    const PixelRect client = GetClientRect();
    const ScrollImages& images = SharedScrollImages(horizontal_);
    const ScrollBarLayout layout = CurrentLayout();
    // The pieces are put together in memory and reach dc when this object is destroyed at the end
    // of the method, so the half-drawn bar does not flicker.
    CMemDC memory(&dc, client, CopyBack::OnDestroy);
    memory.FillSolidRect(client, art::kDialogBackground);
    // Drawn first and over the whole length, because the arrows and the thumb are laid on top of
    // it.
    images.track.Draw(memory, horizontal_ ? PixelRect{client.left, client.top, client.right,
                                                      client.top + kScrollBarThickness}
                                          : PixelRect{client.left, client.top,
                                                      client.left + kScrollBarThickness,
                                                      client.bottom});
    const ScrollLook& normal = images.looks[0];
    const ScrollLook& pressed = images.looks[1];
    (mode_ == DragMode::FirstArrow ? pressed : normal).firstArrow.Draw(memory, layout.firstArrow);
    (mode_ == DragMode::SecondArrow ? pressed : normal)
        .secondArrow.Draw(memory, layout.secondArrow);
    const ScrollLook& thumbLook = mode_ == DragMode::Thumb ? pressed : normal;
    // The thumb is painted in paintedThumb, whereas OnLButtonDown tests the layout's thumb. Its
    // pieces stop one pixel before the far edge: a thumb from 20 to 60 has its start at 20..32,
    // its middle at 32..46 and its end at 46..59.
    const PixelRect& thumb = layout.paintedThumb;
    if (horizontal_) {
        thumbLook.thumbStart.Draw(memory, {thumb.left, thumb.top, thumb.left + kStartCapLength,
                                           thumb.bottom});
        thumbLook.thumbEnd.Draw(memory, {thumb.right - 1 - kEndCapLength, thumb.top,
                                         thumb.right - 1, thumb.bottom});
        thumbLook.thumbMiddle.Draw(memory, {thumb.left + kStartCapLength, thumb.top,
                                            thumb.right - 1 - kEndCapLength, thumb.bottom});
    } else {
        thumbLook.thumbStart.Draw(memory, {thumb.left, thumb.top, thumb.right,
                                           thumb.top + kStartCapLength});
        thumbLook.thumbEnd.Draw(memory, {thumb.left, thumb.bottom - 1 - kEndCapLength,
                                         thumb.right, thumb.bottom - 1});
        thumbLook.thumbMiddle.Draw(memory, {thumb.left, thumb.top + kStartCapLength, thumb.right,
                                            thumb.bottom - 1 - kEndCapLength});
    }
}

// A press on an arrow steps at once and again on timer ticks; a press on the thumb starts a drag.
// A press elsewhere on the track leaves position and mode alone.
void CSkinScrollBar::OnLButtonDown(uint32_t, PixelPoint point) {
    if (!enabled_) {
        return;
    }
    const ScrollBarLayout layout = CurrentLayout();
    if (layout.firstArrow.Contains(point)) {
        SetCapture();
        SetTimer(kRepeatTimerId, kRepeatMilliseconds);
        // Set before StepArrow, which reads the direction from mode_.
        mode_ = DragMode::FirstArrow;
        StepArrow();
    } else if (layout.secondArrow.Contains(point)) {
        SetCapture();
        SetTimer(kRepeatTimerId, kRepeatMilliseconds);
        mode_ = DragMode::SecondArrow;
        StepArrow();
    } else if (layout.thumb.Contains(point)) {
        SetCapture();
        // Moves are measured from this fixed start, so rounding does not add up from one move to
        // the next.
        dragStartPoint_ = point;
        dragStartPosition_ = position_;
        mode_ = DragMode::Thumb;
    }
    update();
}

void CSkinScrollBar::StepArrow() {
    const int32_t step = mode_ == DragMode::FirstArrow ? -kScrollArrowStep : kScrollArrowStep;
    // With range 100 and page 30, a step of 15 from 60 would reach 75 and is held at 70. The owner
    // is told even when the position stays the same.
    position_ = ClampScrollPosition(position_ + step, range_, page_);
    TellOwner();
    update();
}

void CSkinScrollBar::TellOwner() {
    // A bar may be made without an owner; it then still moves and paints.
    if (owner_ == nullptr) {
        return;
    }
    if (horizontal_) {
        owner_->OnHScrollBar(kScrollCode, position_, this);
    } else {
        owner_->OnVScrollBar(kScrollCode, position_, this);
    }
}

void CSkinScrollBar::OnTimer(int32_t id) {
    if (id == kRepeatTimerId &&
        (mode_ == DragMode::FirstArrow || mode_ == DragMode::SecondArrow)) {
        StepArrow();
    }
}

void CSkinScrollBar::OnMouseMove(uint32_t, PixelPoint point) {
    if (!enabled_ || mode_ != DragMode::Thumb) {
        return;
    }
    // Only the movement along the bar counts; drifting across it changes nothing.
    const int32_t offset = horizontal_ ? point.x - dragStartPoint_.x : point.y - dragStartPoint_.y;
    const int32_t length = horizontal_ ? width() : height();
    position_ = DraggedScrollPosition(dragStartPosition_, offset, range_, page_, length);
    TellOwner();
    // Paints at once instead of waiting for the event loop as update() does, so the thumb keeps up
    // with the pointer.
    repaint();
}

// There is no test of enabled_ here, so a bar disabled while held still gives up the capture and
// the timer.
void CSkinScrollBar::OnLButtonUp(uint32_t, PixelPoint) {
    mode_ = DragMode::None;
    ReleaseCapture();
    KillTimer(kRepeatTimerId);
    update();
}

}  // namespace tarveny
