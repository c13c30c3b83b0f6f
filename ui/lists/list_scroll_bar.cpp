#include "ui/lists/list_scroll_bar.h"

#include <algorithm>

#include "ui/controls/scroll_bar_geometry.h"
#include "ui/controls/skin_scroll_bar.h"
#include "ui/lists/thumb_list_ctrl.h"

namespace tarveny {
namespace {

struct ListScrollInfo {
    int32_t range = 0;
    int32_t page = 0;
    int32_t position = 0;
};

ListScrollInfo ListScrollOf(const CThumbListCtrl& list, ListScrollAxis axis) {
    ListScrollInfo info;
    if (axis == ListScrollAxis::Vertical) {
        list.GetVScrollInfo(&info.range, &info.page, &info.position);
    } else {
        list.GetHScrollInfo(&info.range, &info.page, &info.position);
    }
    return info;
}

}  // namespace

void ShowListScrollOnBar(const CThumbListCtrl& list, CSkinScrollBar& bar, ListScrollAxis axis) {
    const ListScrollInfo info = ListScrollOf(list, axis);
    bar.SetScrollInfo(info.range, info.page, info.position);
}

void ScrollListFromBar(CThumbListCtrl& list, ListScrollAxis axis, int32_t code, int32_t position) {
    const ListScrollInfo info = ListScrollOf(list, axis);
    const int32_t target = std::clamp(ScrollBarTarget(code, position, info.position), 0,
                                      std::max(0, info.range - info.page));
    if (axis == ListScrollAxis::Vertical) {
        list.SetVScrollPos(target);
    } else {
        list.SetHScrollPos(target);
    }
}

}  // namespace tarveny
