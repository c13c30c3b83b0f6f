#include "ui/lists/disc_show_list_ctrl.h"

#include "ui/dialogs/app_dialog.h"
#include "ui/services/page_services.h"

namespace tarveny {

CDiscShowListCtrl::CDiscShowListCtrl(CAppDialog* owner, bool addOnDoubleClick, bool reorder, QWidget* parent)
    : CShowListCtrl(owner, false, reorder, true, true, parent), addOnDoubleClick_(addOnDoubleClick) {
    EnableTips(false);
    ThumbLayout& layout = MutableLayout();
    layout.columnGap = 90;
    layout.rowGap = 5;
    loadedBackground_.LoadBitmapResource(243);
    defaultPicture_.LoadBitmapResource(295);
}

int32_t CDiscShowListCtrl::LoadedShowAt(PixelPoint point) const {
    for (int32_t index = 0; index < GetCount(); ++index) {
        const PixelRect cell = Layout().CellRect(index);
        const PixelRect area{cell.left, cell.top, cell.right + Layout().columnGap, cell.bottom};
        if (GetItem(index)->IsLoaded() && area.Contains(point)) {
            return index;
        }
    }
    return -1;
}

void CDiscShowListCtrl::OnLButtonDown(uint32_t /*flags*/, PixelPoint point) {
    EndDrags();
    const int32_t index = LoadedShowAt(point);
    if (index >= 0) {
        SelectOnly(GetItem(index));
        if (reorder_) {
            StartReorder(index, true);
        }
    }
    Invalidate();
}

void CDiscShowListCtrl::OnLButtonDblClk(uint32_t /*flags*/, PixelPoint point) {
    const int32_t index = LoadedShowAt(point);
    if (index >= 0) {
        SelectOnly(GetItem(index));
        if (auto* page = GetOwner() != nullptr ? ServiceOf<DiscPageServices>(GetOwner()) : nullptr) {
            addOnDoubleClick_ ? page->CanAddShow(0) : page->OnShowListDoubleClick(0);
        }
    }
    Invalidate();
}

}  // namespace tarveny
