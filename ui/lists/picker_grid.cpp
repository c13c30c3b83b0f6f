#include "ui/lists/picker_grid.h"

#include "ui/lists/clipart_thumb_item.h"
#include "ui/lists/picker_dlg.h"

namespace tarveny {

CPickerGrid::CPickerGrid(CAppDialog* owner, bool captions, QWidget* parent)
    : CTipGridCtrl(owner, captions, {LogFont::Of("Verdana", 13, FW_BOLD), kThumbListBackground, 25, true, 8},
                   parent) {}

void CPickerGrid::AddPackage(const std::string& path, bool atFront) {
    InsertItem(std::make_unique<CClipartThumbItem>(path, 125, 105), atFront);
}

std::string CPickerGrid::TipText() const {
    return Tip().GetKind() == 1 ? "Click to select" : std::string();
}

void CPickerGrid::OnMouseMove(uint32_t /*flags*/, PixelPoint point) {
    TrackHover(point);
}

void CPickerGrid::OnLButtonDown(uint32_t /*flags*/, PixelPoint point) {
    ClearHover();
    const int32_t index = ChoosableItemAt(point);
    if (index >= 0) {
        CThumbItemBase* item = GetItem(index);
        SelectOnly(item);
        if (auto* picker = dynamic_cast<CPickerDlg*>(GetOwner())) {
            const PixelPoint screen = ClientToScreen(point);
            picker->OnItemClicked(item, screen.x, screen.y);
        }
    }
    Invalidate();
}

}  // namespace tarveny
