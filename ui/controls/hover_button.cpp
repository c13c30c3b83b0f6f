/*
 * Draws a button from one strip bitmap cut into equal state images, and reports clicks to the
 * owner dialog. SetBitmap is where each new strip enters: it copies and unpacks it, cuts the parts
 * and resizes the button to one part. Mouse, focus and latch changes just store a flag or ask for
 * a repaint, and OnPaint then derives the state and picks its part. MakeDisabledImage edits the
 * strip's pixels and sends them back through SetBitmap.
 */
#include "ui/controls/hover_button.h"

#include <QFocusEvent>

#include "platform/drawing/text_format.h"
#include "resources/art/bitmap_art.h"
#include "ui/mfc/control_ids.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr int32_t kCaptionLeft = 15;

uint32_t PixelColorAt(const std::vector<uint8_t>& rgb, int32_t width, int32_t x, int32_t y) {
    // Rows have no padding: in a strip 100 wide, pixel (2, 1) starts at byte 306. Nothing is
    // checked here, so x and y must lie inside the image.
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return rgb[at] | (static_cast<uint32_t>(rgb[at + 1]) << 8) |
           (static_cast<uint32_t>(rgb[at + 2]) << 16);
}

}  // namespace

// The order of the tests is the priority: a latched button under the mouse shows Pressed, and
// keyboard focus alone looks like Hover.
HoverButtonState ChooseHoverButtonState(bool enabled, bool pressed, bool latched, bool hover,
                                        bool focused) {
    if (!enabled) {
        return HoverButtonState::Disabled;
    }
    if (pressed || latched) {
        return HoverButtonState::Pressed;
    }
    if (hover || focused) {
        return HoverButtonState::Hover;
    }
    return HoverButtonState::Normal;
}

// Overwrites the third quarter of the strip with a pale, nearly grey version of the first. Pixels
// of the key colour are skipped, so the third quarter keeps what it had there.
void MakeDisabledStateImage(std::vector<uint8_t>& rgb, int32_t width, int32_t height,
                            uint32_t keyColor, int32_t x, int32_t y) {
    const int32_t stateWidth = width / 4;
    // The indexing below relies on this check; a strip too narrow or a buffer too short is left
    // unchanged.
    if (stateWidth < 1 || height < 1 ||
        rgb.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
        return;
    }
    // A key of 0 means the colour at (x, y) is the key; with a point outside the image, black
    // itself stays the key.
    if (keyColor == 0 && x >= 0 && y >= 0 && x < width && y < height) {
        keyColor = PixelColorAt(rgb, width, x, y);
    }
    for (int32_t row = 0; row < height; ++row) {
        for (int32_t column = 0; column < stateWidth; ++column) {
            const uint32_t color = PixelColorAt(rgb, width, column, row);
            if (color == keyColor) {
                continue;
            }
            const int32_t g =
                (static_cast<int32_t>(color & 0xFF) + static_cast<int32_t>((color >> 8) & 0xFF) +
                 static_cast<int32_t>((color >> 16) & 0xFF)) / 3;
            // Mixes one quarter of the average with three quarters of near white: black becomes
            // 190, 191, 191 and white 254, 255, 255. The results fit a byte for any average.
            const uint8_t red = static_cast<uint8_t>((g + 762) / 4);
            const uint8_t greenBlue = static_cast<uint8_t>((g + 765) / 4);
            uint8_t blue = greenBlue;
            const uint32_t grey = red | (static_cast<uint32_t>(greenBlue) << 8) |
                                  (static_cast<uint32_t>(greenBlue) << 16);
            // A pixel that already equals its pale value gets another blue, so it still changes.
            // For (254, 254, 254) the numerator is -5, floored to -2, and adding 1 gives -1,
            // stored as 255.
            if (color == grey) {
                // Floor division of a negative numerator, as the arithmetic shift gives.
                const int32_t numerator = g - 259;
                const int32_t floored = numerator >= 0 ? numerator / 4 : -((-numerator + 3) / 4);
                blue = static_cast<uint8_t>(floored + 1);
            }
            const size_t at = (static_cast<size_t>(row) * static_cast<size_t>(width) +
                               static_cast<size_t>(column + 2 * stateWidth)) * 3;
            rgb[at] = red;
            rgb[at + 1] = greenBlue;
            rgb[at + 2] = blue;
        }
    }
}

CHoverButton::CHoverButton(const std::string& caption, QWidget* parent)
    : MfcWindow<QAbstractButton>(parent), caption_(caption) {
    setFocusPolicy(Qt::StrongFocus);
    // The dialog's own background shows around the button's face, whatever its tint.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    connect(this, &QAbstractButton::clicked, this, [this] { NotifyOwnerDialog(*this, BN_CLICKED); });
}

bool CHoverButton::LoadBitmap(int32_t resourceId) {
    Picture bitmap;
    const bool loaded = bitmap.LoadBitmapResource(resourceId);
    // Runs whatever the load returned, so the former images are replaced even after a failure.
    SetBitmap(bitmap);
    return loaded;
}

void CHoverButton::SetBitmap(const Picture& fourStates) {
    bitmap_.CopyFrom(fourStates, FrameCopy::CurrentOnly);
    bitmap_.Unpack();
    states_ = CutEqualParts(bitmap_, art::button::kStateCount);
    stateWidth_ = states_.empty() ? 0 : states_[0].width;
    stateHeight_ = states_.empty() ? 0 : states_[0].height;
    // A strip that yields no parts leaves the button at its present size.
    if (stateWidth_ > 0) {
        resize(stateWidth_, stateHeight_);
    }
    update();
}

void CHoverButton::SetToolTipText(const std::string& text, bool activate) {
    toolTip_ = text;
    ActivateToolTip(activate);
}

void CHoverButton::ActivateToolTip(bool activate) {
    // toolTip_ keeps the text while the tip is off, so it can be turned on again without passing
    // it anew.
    setToolTip(activate ? QString::fromStdString(toolTip_) : QString());
}

void CHoverButton::SetPressed(bool pressed) {
    if (latched_ != pressed) {
        latched_ = pressed;
        update();
    }
}

void CHoverButton::MakeDisabledImage(uint32_t keyColor, int32_t x, int32_t y) {
    std::vector<uint8_t> pixels = bitmap_.GetUnpackedPixels();
    MakeDisabledStateImage(pixels, bitmap_.GetWidth(), bitmap_.GetHeight(), keyColor, x, y);
    Picture changed;
    if (!pixels.empty()) {
        changed.SetPixels(std::move(pixels), bitmap_.GetWidth(), bitmap_.GetHeight());
    }
    SetBitmap(changed);
}

HoverButtonState CHoverButton::CurrentState() const {
    return ChooseHoverButtonState(isEnabled(), isDown() || isChecked(), latched_, hover_,
                                  hasFocus());
}

void CHoverButton::OnPaint(CDC& dc) {
    // State values count from 1 and the parts from 0. A state without a part draws no face, but
    // the caption still appears.
    const size_t index = static_cast<size_t>(CurrentState()) - 1;
    if (index < states_.size()) {
        states_[index].DrawAtOverBackground(dc, {0, 0});
    }
    if (!caption_.empty()) {
        dc.SetBkMode(BackgroundMode::Transparent);
        dc.SetTextColor(0x000000);
        dc.SelectLogFont(CaptionFont());
        PixelRect area = CaptionArea();
        dc.DrawText(caption_, area, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
}

LogFont CHoverButton::CaptionFont() {
    return LogFont::Of("Verdana", 14, FW_THIN);
}

PixelRect CHoverButton::CaptionArea() const {
    // Bounded by one state image, not by the widget, so the caption has no room until a bitmap is
    // set.
    return {kCaptionLeft, 0, stateWidth_, stateHeight_};
}

void CHoverButton::OnMouseHover() {
    hover_ = true;
    update();
}

void CHoverButton::OnMouseLeave() {
    hover_ = false;
    update();
}

void CHoverButton::focusInEvent(QFocusEvent* event) {
    QAbstractButton::focusInEvent(event);
    // Focus is part of the state, so gaining or losing it must repaint.
    update();
}

void CHoverButton::focusOutEvent(QFocusEvent* event) {
    QAbstractButton::focusOutEvent(event);
    update();
}

}  // namespace tarveny
