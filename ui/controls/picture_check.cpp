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
    const int32_t base = enabled ? static_cast<int32_t>(look) : 3;
    return checked ? base + 4 : base;
}

CPictureCheck::CPictureCheck(int32_t bitmapId, QWidget* parent) : CWnd(parent) {
    if (bitmapId != -1) {
        Picture strip;
        strip.LoadBitmapResource(bitmapId);
        ownStrip_ = CutStrip(strip);
    }
    setFocusPolicy(Qt::TabFocus);
}

CPictureCheck::Strip CPictureCheck::CutStrip(const Picture& strip) {
    Strip images;
    const int32_t width = strip.GetWidth() / art::check_strip::kImageCount;
    const int32_t height = strip.GetHeight();
    const std::vector<uint8_t> pixels = strip.GetUnpackedPixels();
    if (width < 1 || pixels.empty()) {
        return images;
    }
    for (size_t index = 0; index < images.size(); ++index) {
        StripImage& image = images[index];
        image.width = width;
        image.height = height;
        image.rgb.resize(static_cast<size_t>(width) * height * 3);
        for (int32_t row = 0; row < height; ++row) {
            const size_t from = (static_cast<size_t>(row) * strip.GetWidth() + index * width) * 3;
            std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(from), width * 3,
                        image.rgb.begin() + static_cast<std::ptrdiff_t>(row) * width * 3);
        }
    }
    return images;
}

const CPictureCheck::Strip& CPictureCheck::SharedStrip() {
    static const Strip shared = [] {
        Picture strip;
        strip.LoadBitmapResource(kSharedStripId);
        return CutStrip(strip);
    }();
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
    const StripImage& image = Images()[static_cast<size_t>(CurrentImage())];
    if (image.width > 0) {
        dc.StretchRgbRows({0, 0, image.width, image.height}, image.rgb, image.width, image.height);
    }
}

void CPictureCheck::OnLButtonDown(uint32_t, PixelPoint point) {
    if (enabled_ && InImage(point)) {
        SetCapture();
        SetLook(CheckLook::Pressed);
    }
}

void CPictureCheck::OnLButtonUp(uint32_t, PixelPoint point) {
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
    update();
}

void CPictureCheck::focusOutEvent(QFocusEvent* event) {
    CWnd::focusOutEvent(event);
    update();
}

}  // namespace tarveny
