#include "ui/lists/list_popup_dlg.h"

#include <QScreen>

#include "ui/controls/hover_button.h"
#include "ui/controls/scroll_bar_geometry.h"
#include "ui/controls/skin_scroll_bar.h"
#include "ui/dialogs/common_resources.h"
#include "ui/dialogs/popup_placement.h"
#include "ui/lists/list_scroll_bar.h"
#include "ui/lists/thumb_list_ctrl.h"

namespace tarveny {
namespace {

constexpr uint32_t kListPopupBackground = 0xFFFFFE;

}  // namespace

CListPopupDlg::CListPopupDlg(int32_t templateId, QWidget* parent, std::optional<PixelRect> anchor)
    : CAppDialog(templateId, parent, kListPopupBackground), anchor_(anchor) {}

void CListPopupDlg::AttachList(CThumbListCtrl* list, int32_t listId, int32_t barId) {
    list_ = Attach(listId, list);
    bar_ = Attach(barId, new CSkinScrollBar(this, false));
    if (list_ != nullptr && bar_ != nullptr) {
        BindScrollBar(*list_, *bar_);
    }
    list_->StartTimer();
}

void CListPopupDlg::AttachCloseButton(int32_t id) {
    auto* close = Attach(id, new CHoverButton);
    close->LoadBitmap(kCloseButtonBitmap);
    close->SetToolTipText("Close");
}

void CListPopupDlg::UpdateScrollBars(int32_t reset) {
    if (list_ == nullptr || bar_ == nullptr) {
        return;
    }
    list_->UpdateScrollRange();
    if (reset != 0) {
        list_->SetVScrollPos(0);
    }
    int32_t range = 0, page = 0, position = 0;
    list_->GetVScrollInfo(&range, &page, &position);
    bar_->SetScrollInfo(range, page, position);
}

void CListPopupDlg::OnVScrollBar(int32_t code, int32_t position, CSkinScrollBar* bar) {
    if (bar == bar_ && list_ != nullptr) {
        list_->SetVScrollPos(ScrollBarTarget(code, position, list_->GetVScrollPos()));
        UpdateScrollBars(false);
    }
    CAppDialog::OnVScrollBar(code, position, bar);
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
