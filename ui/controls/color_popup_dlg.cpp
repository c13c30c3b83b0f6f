/*
 * Runs the palette as a modal dialog and relays the colour taken to a live button, or to the
 * caller that reads GetColor after DoModal. color_ is the dialog's own copy, so it can be set
 * before the grid exists; UpdateControls then pushes it into the grid. The grid calls Apply, which
 * takes the colour back and passes it on.
 */
#include "ui/controls/color_popup_dlg.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

#include "ui/controls/color_button.h"
#include "ui/controls/color_grid.h"
#include "ui/controls/hover_button.h"
#include "ui/dialogs/popup_placement.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {
constexpr int32_t kColorPopupTemplate = 729;
constexpr int32_t kColorPopupGridId = 1887;
constexpr int32_t kColorPopupCloseId = 1181;
constexpr int32_t kColorPopupSkin = 730;
}  // namespace

CColorPopupDlg::CColorPopupDlg(CAppDialog* owner, const PixelRect& anchor,
                               CColorButton* liveButton)
    : CAppDialog(kColorPopupTemplate, owner), owner_(owner), anchor_(anchor),
      liveButton_(liveButton) {}

bool CColorPopupDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    SetSkinBitmap(kColorPopupSkin);
    grid_ = Attach(kColorPopupGridId, new CColorGrid(this));
    auto* close = Attach(kColorPopupCloseId, new CHoverButton);
    close->LoadBitmap(189);
    close->SetToolTipText("Close");
    UpdateControls();
    return true;
}

void CColorPopupDlg::showEvent(QShowEvent* event) {
    CAppDialog::showEvent(event);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen != nullptr ? screen->geometry().size() : QSize(0, 0);
    const PixelPoint place = PlacePopup(width(), height(), anchor_, size.width(), size.height(),
                                        PopupPlacement::BelowAnchor);
    move(place.x, place.y);
}

void CColorPopupDlg::Apply() {
    CAppDialog::Apply();
    if (grid_ != nullptr) {
        // Read before UpdateControls, which writes color_ into the grid and would otherwise undo
        // the choice with the old colour.
        color_ = grid_->GetColor();
    }
    UpdateControls();
    if (liveButton_ != nullptr) {
        // Set before the owner applies below, so an owner that reads the button finds the new
        // colour.
        liveButton_->SetColor(color_);
    } else {
        EndDialog(IDOK);
    }
    if (owner_ != nullptr) {
        owner_->Apply();
    }
}

void CColorPopupDlg::UpdateControls() {
    if (grid_ != nullptr) {
        grid_->SetColor(color_);
    }
    CAppDialog::UpdateControls();
}

void CColorPopupDlg::OnCommand(int32_t id, int32_t code) {
    if (id == kColorPopupCloseId && code == BN_CLICKED) {
        EndDialog(IDCANCEL);
        return;
    }
    CAppDialog::OnCommand(id, code);
}

}  // namespace tarveny
