#pragma once

#include <array>
#include <optional>
#include <cstdint>
#include <vector>

#include "ui/controls/strip_image.h"
#include "ui/mfc/control_interfaces.h"
#include "ui/mfc/cwnd.h"

namespace tarveny {

// The looks of a picture check: the image index of the strip it shows.
enum class CheckLook { Normal = 0, Pressed = 1, Hover = 2 };
// Images 0..3 are normal, pressed, hover and disabled unchecked, 4..7 the same checked.
int32_t PictureCheckImage(CheckLook look, bool checked, bool enabled);

// A check box (or radio button) drawn from a strip of eight images. It does not change its
// own state: a click (or Space while it has the focus) reaches the dialog as the static
// control's click, and the dialog calls SetCheck.
class CPictureCheck : public CWnd, public CheckControl {
public:
    // The bitmap resource of the strip; -1 for the strip all default checks share.
    explicit CPictureCheck(int32_t bitmapId = -1, QWidget* parent = nullptr);

    bool GetCheck() const override { return checked_; }
    void SetCheck(bool checked) override;
    void Enable(bool enabled);
    bool IsEnabled() const { return enabled_; }
    CheckLook GetLook() const { return look_; }
    int32_t CurrentImage() const;

protected:
    void OnPaint(CDC& dc) override;
    void OnLButtonDown(uint32_t flags, PixelPoint point) override;
    void OnLButtonUp(uint32_t flags, PixelPoint point) override;
    void OnMouseMove(uint32_t flags, PixelPoint point) override;
    void OnMouseLeave() override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    using Strip = std::vector<StripImage>;
    static Strip LoadStrip(int32_t bitmapId);
    static const Strip& SharedStrip();
    const Strip& Images() const { return ownStrip_.has_value() ? *ownStrip_ : SharedStrip(); }
    bool InImage(PixelPoint point) const;
    void SetLook(CheckLook look);

    std::optional<Strip> ownStrip_;
    bool enabled_ = true;
    bool checked_ = false;
    CheckLook look_ = CheckLook::Normal;
};

}  // namespace tarveny
