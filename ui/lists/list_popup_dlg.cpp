#include "ui/lists/list_popup_dlg.h"

#include <QScreen>

#include "ui/controls/hover_button.h"
#include "ui/controls/skin_scroll_style.h"
#include "ui/dialogs/common_resources.h"
#include "ui/dialogs/popup_placement.h"
#include "ui/lists/thumb_list_ctrl.h"

namespace tarveny {
namespace {

constexpr uint32_t kListPopupBackground = 0xFFFFFE;

}  // namespace

CListPopupDlg::CListPopupDlg(int32_t templateId, QWidget* parent, std::optional<PixelRect> anchor)
    : CAppDialog(templateId, parent, kListPopupBackground), anchor_(anchor) {}

void CListPopupDlg::AttachList(CThumbListCtrl* list, int32_t listId, int32_t barId, std::optional<int32_t> gap) {
    list_ = Attach(listId, list);
    PlaceSkinScrollBar(*this, barId, list_, Qt::Vertical, gap);
    list_->StartTimer();
}

void CListPopupDlg::AttachCloseButton(int32_t id) {
    auto* close = Attach(id, new CHoverButton);
    close->LoadBitmap(kCloseButtonBitmap);
    close->SetToolTipText("Close");
}

void CListPopupDlg::showEvent(QShowEvent* event) {
    CAppDialog::showEvent(event);
    if (!anchor_) {
        return;
    }
    const QScreen* screen = this->screen();
    const QRect area = screen != nullptr ? screen->geometry() : QRect(0, 0, 1920, 1080);
    const PixelPoint place =
        PlacePopup(width(), height(), *anchor_, area.width(), area.height(), PopupPlacement::OverAnchor);
    move(place.x, place.y);
}

}  // namespace tarveny
