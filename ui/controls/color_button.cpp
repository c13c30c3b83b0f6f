/*
 * Paints a colour as a framed swatch and, on a left press, runs the modal colour pop-up between
 * the owner's BeginPopup and EndPopup.
 */
#include "ui/controls/color_button.h"

#include "ui/controls/color_popup_dlg.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {

CColorButton::CColorButton(CAppDialog* owner, bool live, QWidget* parent)
    : CWnd(parent), owner_(owner), live_(live) {
    setFocusPolicy(Qt::NoFocus);
}

void CColorButton::SetColor(uint32_t color) {
    color_ = color;
    update();
}

void CColorButton::Enable(bool enabled) {
    enabled_ = enabled;
    setEnabled(enabled);
}

void CColorButton::OnPaint(CDC& dc) {
    dc.FillSolidRect(GetClientRect(), color_);
    dc.FrameRect(GetClientRect(), 0x000000);
}

void CColorButton::OnLButtonDown(uint32_t, PixelPoint) {
    if (!enabled_) {
        return;
    }
    if (owner_ != nullptr) {
        owner_->BeginPopup();
    }
    CColorPopupDlg popup(owner_, GetWindowRect(), live_ ? this : nullptr);
    popup.SetColor(color_);
    // In live mode colours arrive during DoModal, and closing with IDCANCEL keeps the last one.
    if (popup.DoModal() == IDOK) {
        SetColor(popup.GetColor());
        if (owner_ != nullptr) {
            // The pop-up called the owner's Apply before this button held the new colour; this
            // call lets the owner read it here.
            owner_->Apply();
        }
    }
    if (owner_ != nullptr) {
        owner_->EndPopup();
    }
}

}  // namespace tarveny
