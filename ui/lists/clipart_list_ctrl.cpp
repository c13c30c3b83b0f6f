/*
 * Shows a package's thumbnails in a grid and turns presses, Enter and drops into calls on the
 * owning CClipartPackageDlg. A press selects the entry under it, then either chooses it at once in
 * click mode or prepares a drag, whose end reaches the dialog through DropAt. The owner is found
 * by dynamic_cast, so under another kind of owner a press still selects but nothing is reported.
 */
#include "ui/lists/clipart_list_ctrl.h"

#include "ui/lists/thumb_item.h"
#include "ui/lists/clipart_package_dlg.h"

namespace tarveny {
namespace {

constexpr uint32_t kClipartListWhite = 0xFFFFFF;

}  // namespace

CClipartListCtrl::CClipartListCtrl(CAppDialog* owner, bool clickMode, QWidget* parent)
    : CDragGridCtrl(owner, true, {LogFont::Of("Verdana", 15, FW_BOLD), kClipartListWhite, 20, false}, parent),
      clickMode_(clickMode) {
    MutableCells().rowGap = 15;
}

CClipartListCtrl::~CClipartListCtrl() = default;

void CClipartListCtrl::AddEntry(std::span<const uint8_t> thumbnail, bool select, bool atFront) {
    auto item = std::make_unique<CThumbItem>(std::string(), 125, 105, ReadJpegBytes(thumbnail), FailedLook::Background);
    InsertItem(std::move(item), atFront, select);
}

std::string CClipartListCtrl::TipText() const {
    return clickMode_ ? "Click to insert" : "Drag to insert";
}

void CClipartListCtrl::OnLButtonDown(uint32_t /*flags*/, PixelPoint point) {
    const int32_t index = ChoosableItemAt(point);
    auto* package = dynamic_cast<CClipartPackageDlg*>(GetOwner());
    // A negative index means that no choosable entry lies under the point; the selection then
    // stays as it was.
    if (index >= 0) {
        SelectOnly(GetItem(index));
        SetCurrentRow(index);
        if (clickMode_) {
            if (package != nullptr) {
                package->ChooseIndex(index);
            }
        } else {
            // The dialog hears of the drag at the press, before the item is armed, so a plain
            // click in drag mode also resets the page's zoom.
            if (package != nullptr) {
                package->BeginDrag();
            }
            PressItem(index, point);
        }
    }
    Invalidate();
}

bool CClipartListCtrl::OnEnterKey(int32_t index) {
    auto* package = dynamic_cast<CClipartPackageDlg*>(GetOwner());
    // Enter has no drop point to offer, so in drag mode it chooses nothing.
    if (!clickMode_ || !IsChoosable(index) || package == nullptr) {
        return false;
    }
    SelectOnly(GetItem(index));
    package->ChooseIndex(index);
    return true;
}

void CClipartListCtrl::DropAt(PixelPoint screenPoint, int32_t index) {
    auto* package = dynamic_cast<CClipartPackageDlg*>(GetOwner());
    // A drop inside the package dialog itself is no drop.
    if (package != nullptr && !package->GetWindowRect().Contains(screenPoint)) {
        package->OnItemDropped(screenPoint.x, screenPoint.y, GetItem(index), index);
    }
}

}  // namespace tarveny
