/*
 * Draws a check box from a strip of images and reports clicks to the owner dialog. Mouse handlers
 * move look_ between normal, hover and pressed, and CurrentImage combines it with the focus,
 * checked and enabled states into an index. A click or the space key only sends STN_CLICKED;
 * checked_ changes when SetCheck is called.
 */
#include "ui/controls/picture_check.h"

#include <QKeyEvent>

#include "core/picture/picture.h"
#include "resources/art/bitmap_art.h"
#include "ui/mfc/control_ids.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {
constexpr int32_t kSharedStripId = 393;
}  // namespace

int32_t PictureCheckImage(CheckLook look, bool checked, bool enabled) {
    // Images 0 to 3 are the unchecked ones and the next four their checked twins. Disabled
    // replaces any look with 3, so a checked, disabled box shows image 3 + 4 = 7.
    const int32_t base = enabled ? static_cast<int32_t>(look) : 3;
    return checked ? base + 4 : base;
}

CPictureCheck::CPictureCheck(int32_t bitmapId, QWidget* parent) : CWnd(parent) {
    if (bitmapId != -1) {
        ownStrip_ = LoadStrip(bitmapId);
    }
    setFocusPolicy(Qt::TabFocus);
}

CPictureCheck::Strip CPictureCheck::LoadStrip(int32_t bitmapId) {
    Picture strip;
    strip.LoadBitmapResource(bitmapId);
    Strip images = CutEqualParts(strip, art::check_strip::kImageCount);
    // The resize fills up a short result, so indexing the strip stays in range even when the
    // bitmap gave fewer images.
    images.resize(art::check_strip::kImageCount);
    return images;
}

const CPictureCheck::Strip& CPictureCheck::SharedStrip() {
    // The strip is loaded at the first call and then shared for the rest of the run.
    static const Strip shared = LoadStrip(kSharedStripId);
    return shared;
}

void CPictureCheck::SetCheck(bool checked) {
    checked_ = checked;
    update();
}

void CPictureCheck::Enable(bool enabled) {
    enabled_ = enabled;
    setEnabled(enabled);
    update();
}

int32_t CPictureCheck::CurrentImage() const {
    // A focused check shows its hover look, so the keyboard focus can be seen.
    const CheckLook look = look_ == CheckLook::Normal && hasFocus() ? CheckLook::Hover : look_;
    return PictureCheckImage(look, checked_, enabled_);
}

bool CPictureCheck::InImage(PixelPoint point) const {
    const StripImage& image = Images()[0];
    return point.x >= 0 && point.y >= 0 && point.x < image.width && point.y < image.height;
}

void CPictureCheck::SetLook(CheckLook look) {
    if (look_ != look) {
        look_ = look;
        update();
    }
}

void CPictureCheck::OnPaint(CDC& dc) {
    dc.FillSolidRect(GetClientRect(), 0xFFFFFF);
    Images()[static_cast<size_t>(CurrentImage())].DrawAt(dc, {0, 0});
}

void CPictureCheck::OnLButtonDown(uint32_t, PixelPoint point) {
    if (enabled_ && InImage(point)) {
        // The capture brings the release here even when the mouse has left the control by then.
        SetCapture();
        SetLook(CheckLook::Pressed);
    }
}

void CPictureCheck::OnLButtonUp(uint32_t, PixelPoint point) {
    // This has to be read before SetLook below replaces the look. A release counts as a click only
    // if the press also began on the image.
    const bool wasPressed = look_ == CheckLook::Pressed;
    ReleaseCapture();
    const bool inside = InImage(point);
    SetLook(inside ? CheckLook::Hover : CheckLook::Normal);
    if (enabled_ && wasPressed && inside) {
        NotifyOwnerDialog(*this, STN_CLICKED);
    }
}

void CPictureCheck::OnMouseMove(uint32_t flags, PixelPoint point) {
    if (!enabled_) {
        return;
    }
    if (InImage(point)) {
        if (look_ != CheckLook::Pressed) {
            SetLook(CheckLook::Hover);
        }
    } else if ((flags & MK_LBUTTON) == 0) {
        SetLook(CheckLook::Normal);
    }
}

void CPictureCheck::OnMouseLeave() {
    // A pressed look is left alone, since OnLButtonUp needs it to recognise the click.
    if (look_ == CheckLook::Hover) {
        SetLook(CheckLook::Normal);
    }
}

void CPictureCheck::keyPressEvent(QKeyEvent* event) {
    if (enabled_ && event->key() == Qt::Key_Space) {
        NotifyOwnerDialog(*this, STN_CLICKED);
        event->accept();
        return;
    }
    CWnd::keyPressEvent(event);
}

void CPictureCheck::focusInEvent(QFocusEvent* event) {
    CWnd::focusInEvent(event);
    // CurrentImage depends on hasFocus(), so gaining or losing the focus needs a repaint.
    update();
}

void CPictureCheck::focusOutEvent(QFocusEvent* event) {
    CWnd::focusOutEvent(event);
    update();
}

}  // namespace tarveny
