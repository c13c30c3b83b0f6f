/*
 * Keeps a list and its separate scroll bar in step; the list holds the real position and the bar
 * copies it.
 */
#include "pages/list_scrolling.h"

#include "ui/controls/scroll_bar_geometry.h"
#include "ui/controls/skin_scroll_bar.h"
#include "ui/lists/thumb_list_ctrl.h"

namespace tarveny {

void SyncListScrollBar(CThumbListCtrl& list, CSkinScrollBar& bar, bool toTop) {
    list.UpdateScrollRange();
    if (toTop) {
        list.SetVScrollPos(0);
    }
    int32_t range = 0;
    int32_t page = 0;
    int32_t position = 0;
    list.GetVScrollInfo(&range, &page, &position);
    bar.SetScrollInfo(range, page, position);
}

void ScrollListByBar(CThumbListCtrl& list, CSkinScrollBar& bar, int32_t code, int32_t position) {
    list.SetVScrollPos(ScrollBarTarget(code, position, list.GetVScrollPos()));
    // The position is read back because the list may stop short of the target.
    SyncListScrollBar(list, bar, false);
}

}  // namespace tarveny
