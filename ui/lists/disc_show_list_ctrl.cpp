#include "ui/lists/disc_show_list_ctrl.h"

#include "ui/dialogs/app_dialog.h"
#include "ui/services/page_services.h"

namespace tarveny {

CDiscShowListCtrl::CDiscShowListCtrl(CAppDialog* owner, bool addOnDoubleClick, bool reorder, QWidget* parent)
    : CShowListCtrl(owner, false, reorder, true, true, parent), addOnDoubleClick_(addOnDoubleClick) {
    EnableTips(false);
    ThumbCellSizes& layout = MutableCells();
    layout.columnGap = 90;
    layout.rowGap = 5;
    loadedBackground_.Load(243);
    defaultPicture_.Load(295);
}

DiscPageServices* CDiscShowListCtrl::Page() const {
    return dynamic_cast<DiscPageServices*>(GetOwner());
}

int32_t CDiscShowListCtrl::LoadedShowAt(PixelPoint point) const {
    for (int32_t index = 0; index < GetCount(); ++index) {
        const PixelRect cell = CellRect(index);
        const PixelRect area{cell.left, cell.top, cell.right + Cells().columnGap, cell.bottom};
        if (GetItem(index)->IsLoaded() && area.Contains(point)) {
            return index;
        }
    }
    return -1;
}

void CDiscShowListCtrl::OnLButtonDown(uint32_t /*flags*/, PixelPoint point) {
    EndDrags();
    SetPressPoint(point);
    const int32_t index = LoadedShowAt(point);
    if (index >= 0) {
        SelectOnly(GetItem(index));
        SetCurrentRow(index);
        if (reorder_) {
            StartReorder(index);
        }
    }
    Invalidate();
}

void CDiscShowListCtrl::ChooseShow(int32_t index) {
    SelectOnly(GetItem(index));
    if (DiscPageServices* page = Page()) {
        addOnDoubleClick_ ? page->CanAddShow(0) : page->OnShowListDoubleClick(0);
    }
    Invalidate();
}

void CDiscShowListCtrl::OnLButtonDblClk(uint32_t /*flags*/, PixelPoint point) {
    const int32_t index = LoadedShowAt(point);
    if (index >= 0) {
        ChooseShow(index);
    }
    Invalidate();
}

bool CDiscShowListCtrl::OnEnterKey(int32_t index) {
    const CThumbItemBase* item = GetItem(index);
    if (item == nullptr || !item->IsLoaded()) {
        return false;
    }
    ChooseShow(index);
    return true;
}

bool CDiscShowListCtrl::OnDeleteKey(int32_t index) {
    return !addOnDoubleClick_ && OnEnterKey(index);
}

}  // namespace tarveny
