#include "ui/lists/cd_show_list_ctrl.h"

#include <algorithm>

#include "ui/dialogs/app_dialog.h"
#include "ui/mfc/cursors.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {

CCdShowListCtrl::CCdShowListCtrl(CAppDialog* owner, bool addOnDoubleClick, bool reorder, QWidget* parent)
    : CDiscShowListCtrl(owner, addOnDoubleClick, reorder, parent) {}

void CCdShowListCtrl::OnMouseMove(uint32_t flags, PixelPoint point) {
    CDiscShowListCtrl::OnMouseMove(flags, point);
    if ((flags & MK_LBUTTON) == 0 || !HasReorderSource()) {
        return;
    }
    autoScroll_ = point.y < kAutoScrollZone                ? AutoScroll::Up
                  : point.y >= height() - kAutoScrollZone ? AutoScroll::Down
                                                           : AutoScroll::None;
    setCursor(ResourceCursorShape(139));
    // Restarting it at every move would keep a moving mouse from ever scrolling.
    if (!HasTimer(kAutoScrollTimer)) {
        SetTimer(kAutoScrollTimer, kAutoScrollMilliseconds);
    }
}

void CCdShowListCtrl::OnLButtonUp(uint32_t flags, PixelPoint point) {
    KillTimer(kAutoScrollTimer);
    autoScroll_ = AutoScroll::None;
    CDiscShowListCtrl::OnLButtonUp(flags, point);
}

void CCdShowListCtrl::ScrollOneStep() {
    int32_t range = 0;
    int32_t page = 0;
    int32_t position = 0;
    GetVScrollInfo(&range, &page, &position);
    const int32_t lowest = std::max(0, range - page);
    const int32_t step = autoScroll_ == AutoScroll::Up ? -kAutoScrollStep : kAutoScrollStep;
    SetVScrollPos(std::clamp(position + step, 0, lowest));
    if (GetOwner() != nullptr) {
        GetOwner()->UpdateScrollBars(0);
    }
}

void CCdShowListCtrl::OnTimer(int32_t id) {
    if (id != kAutoScrollTimer) {
        CDiscShowListCtrl::OnTimer(id);
        return;
    }
    if (!HasReorderSource()) {
        KillTimer(kAutoScrollTimer);
        return;
    }
    if (autoScroll_ != AutoScroll::None) {
        ScrollOneStep();
    }
    Invalidate();
}

}  // namespace tarveny
