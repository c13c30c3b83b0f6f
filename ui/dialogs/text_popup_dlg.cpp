/*
 * Shows a small text editor over a given screen rectangle. text_ is both the starting text and the
 * result: DoDataExchange ties it to the edit field, while showEvent works out the window's
 * position from the anchor and the screen size.
 */
#include "ui/dialogs/text_popup_dlg.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

#include "ui/controls/hover_button.h"
#include "ui/dialogs/popup_placement.h"
#include "ui/mfc/data_exchange.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/mfc/qt_fonts.h"

namespace tarveny {
namespace {
constexpr int32_t kTextPopupTemplate = 318;
constexpr int32_t kTextId = 1412;
constexpr int32_t kTextPopupSkin = 355;
}  // namespace

CTextPopupDlg::CTextPopupDlg(QWidget* parent, const std::string& text, const PixelRect& anchor)
    : CAppDialog(kTextPopupTemplate, parent), text_(text), anchor_(anchor) {}

bool CTextPopupDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    QWidget* edit = GetDlgItem(kTextId);
    edit->setFont(ToQFont(LargeFont()));
    SetSkinBitmap(kTextPopupSkin);
    auto* ok = Attach(IDOK, new CHoverButton);
    ok->LoadBitmap(261);
    ok->SetToolTipText("Ok");
    auto* cancel = Attach(IDCANCEL, new CHoverButton);
    cancel->LoadBitmap(260);
    cancel->SetToolTipText("Cancel");
    edit->setFocus();
    return true;
}

void CTextPopupDlg::DoDataExchange(DataExchange& exchange) {
    exchange.Text(kTextId, text_);
}

void CTextPopupDlg::showEvent(QShowEvent* event) {
    CAppDialog::showEvent(event);
    // Placing waits for the show event, so that it uses the size the window is shown with, and it
    // runs again at each later show. Without a primary screen the size passed on is 0 by 0.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen != nullptr ? screen->geometry().size() : QSize(0, 0);
    const PixelPoint place = PlacePopup(width(), height(), anchor_, screenSize.width(),
                                        screenSize.height(), PopupPlacement::OverAnchor);
    move(place.x, place.y);
}

}  // namespace tarveny
