#include "ui/lists/cd_show_list_ctrl.h"

#include <algorithm>

#include "ui/dialogs/app_dialog.h"

namespace tarveny {

CCdShowListCtrl::CCdShowListCtrl(CAppDialog* owner, bool addOnDoubleClick, bool reorder, QWidget* parent)
    : CDiscShowListCtrl(owner, addOnDoubleClick, reorder, parent) {}

void CCdShowListCtrl::OnReorderDragMove(PixelPoint point) {
    autoScroll_ = point.y < kAutoScrollZone                ? AutoScroll::Up
                  : point.y >= viewport()->height() - kAutoScrollZone ? AutoScroll::Down
                                                           : AutoScroll::None;
    // Restarting it at every move would keep a moving pointer from ever scrolling.
    if (!HasTimer(kAutoScrollTimer)) {
        SetTimer(kAutoScrollTimer, kAutoScrollMilliseconds);
    }
}

void CCdShowListCtrl::OnReorderDragEnd() {
    KillTimer(kAutoScrollTimer);
    autoScroll_ = AutoScroll::None;
}

void CCdShowListCtrl::ScrollOneStep() {
    int32_t range = 0;
    int32_t page = 0;
    int32_t position = 0;
    GetVScrollInfo(&range, &page, &position);
    const int32_t lowest = std::max(0, range - page);
    const int32_t step = autoScroll_ == AutoScroll::Up ? -kAutoScrollStep : kAutoScrollStep;
    SetVScrollPos(std::clamp(position + step, 0, lowest));
}

void CCdShowListCtrl::OnTimer(int32_t id) {
    if (id != kAutoScrollTimer) {
        CDiscShowListCtrl::OnTimer(id);
        return;
    }
    if (autoScroll_ != AutoScroll::None) {
        ScrollOneStep();
    }
    Invalidate();
}

}  // namespace tarveny
