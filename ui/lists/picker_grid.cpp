/*
 * Brings mouse clicks and Enter together in Choose, which selects the item and hands it to the
 * owning picker with a screen point. Both callers check the index first, since Choose does not.
 */
#include "ui/lists/picker_grid.h"

#include "ui/lists/clipart_thumb_item.h"
#include "ui/lists/picker_dlg.h"

namespace tarveny {

CPickerGrid::CPickerGrid(CAppDialog* owner, bool captions, QWidget* parent)
    : CTipGridCtrl(owner, captions, {LogFont::Of("Verdana", 13, FW_BOLD), kThumbListBackground, 25, true}, parent) {}

void CPickerGrid::AddPackage(const std::string& path, bool atFront) {
    InsertItem(std::make_unique<CClipartThumbItem>(path, 125, 105), atFront);
}

void CPickerGrid::OnMouseMove(uint32_t /*flags*/, PixelPoint point) {
    TrackHover(point);
}

void CPickerGrid::Choose(int32_t index, PixelPoint point) {
    CThumbItemBase* item = GetItem(index);
    SelectOnly(item);
    // With an owner of another type the item is selected but nobody is told.
    if (auto* picker = dynamic_cast<CPickerDlg*>(GetOwner())) {
        const QPoint screen = viewport()->mapToGlobal(QPoint(point.x, point.y));
        picker->OnItemClicked(item, screen.x(), screen.y());
    }
}

void CPickerGrid::OnLButtonDown(uint32_t /*flags*/, PixelPoint point) {
    const int32_t index = ChoosableItemAt(point);
    if (index >= 0) {
        Choose(index, point);
    }
    // Choosing may run a modal dialog, so this line can be reached only after that has closed.
    Invalidate();
}

bool CPickerGrid::OnEnterKey(int32_t index) {
    if (!IsChoosable(index)) {
        return false;
    }
    const PixelRect cell = CellRect(index);
    // Enter has no mouse point, so the middle of the cell serves as one.
    Choose(index, {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
    return true;
}

}  // namespace tarveny
