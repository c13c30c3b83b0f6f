/*
 * Adapts the show list to the disc page: it sets the gaps and pictures, widens the click area and
 * passes an opened show to the owner as an add or a double click, depending on addOnDoubleClick_.
 */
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

PixelRect CDiscShowListCtrl::ClickArea(int32_t index, bool /*doubleClick*/) const {
    const PixelRect cell = CellRect(index);
    return {cell.left, cell.top, cell.right + Cells().columnGap, cell.bottom};
}

bool CDiscShowListCtrl::OpenShow(int32_t index) {
    // The page is handed 0, not the index, so the selection has to be set before the call.
    SelectOnly(GetItem(index));
    if (auto* page = dynamic_cast<DiscPageServices*>(GetOwner())) {
        addOnDoubleClick_ ? page->CanAddShow(0) : page->OnShowListDoubleClick(0);
    }
    viewport()->update();
    return true;
}

bool CDiscShowListCtrl::OnDeleteKey(int32_t index) {
    // Where a double click adds, Delete is reported as unhandled.
    return !addOnDoubleClick_ && OnEnterKey(index);
}

}  // namespace tarveny
