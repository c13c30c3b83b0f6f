/*
 * Runs a dialog around a thumbnail list that a derived class makes. The derived constructor must
 * call AdoptList before the dialog initialises, because OnInitDialog uses list_ without a null
 * check. Initialisation wires up the template's parts, then calls the derived FillList and Layout.
 * A choice is stored before the dialog ends, so the caller can read it once IDOK comes back.
 */
#include "ui/lists/list_popup_dlg.h"

#include <QScreen>

#include "ui/controls/skin_scroll_style.h"
#include "ui/dialogs/common_resources.h"
#include "ui/dialogs/popup_placement.h"
#include "ui/lists/thumb_list_ctrl.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr uint32_t kListPopupBackground = 0xFFFFFE;

}  // namespace

CListPopupDlg::CListPopupDlg(int32_t templateId, QWidget* parent, std::optional<PixelRect> anchor,
                             const ListPopupParts& parts)
    : CAppDialog(templateId, parent, kListPopupBackground), anchor_(anchor), parts_(parts) {}

bool CListPopupDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    if (parts_.skinBitmap != 0) {
        SetSkinBitmap(parts_.skinBitmap);
        SetSkinHitTesting(true);
    }
    if (parts_.closeButtonId != 0) {
        AttachHoverButton({parts_.closeButtonId, kCloseButtonBitmap, "Close"});
    }
    Attach(parts_.listId, list_);
    PlaceSkinScrollBar(*this, parts_.scrollBarId, list_, Qt::Vertical, parts_.barGap);
    list_->StartTimer();
    {
        // The inner block ends the update before the scroll to the top and the layout, so both
        // work on the filled list.
        ThumbListUpdate update(*list_);
        FillList();
    }
    list_->scrollToTop();
    list_->viewport()->update();
    Layout(0, 0, width(), height());
    return true;
}

void CListPopupDlg::ChooseIndex(int32_t index) {
    chosenIndex_ = index;
    EndDialog(IDOK);
}

void CListPopupDlg::OnSize(int32_t width, int32_t height) {
    CAppDialog::OnSize(width, height);
    Layout(0, 0, width, height);
}

void CListPopupDlg::showEvent(QShowEvent* event) {
    CAppDialog::showEvent(event);
    // Without an anchor the position the base class left stays.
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
