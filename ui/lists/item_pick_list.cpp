/*
 * Shows a list of pictures in which one press chooses. A click or Enter leads to Choose, which
 * selects the item, makes it current and passes its index to the owner through the ItemChooser
 * interface. The index is the position in the list, so the order of the AddPicture calls decides
 * what the owner receives.
 */
#include "ui/lists/item_pick_list.h"

#include "platform/drawing/text_format.h"
#include "ui/controls/theme.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/lists/picture_item.h"

namespace tarveny {
namespace {

constexpr uint32_t kItemPickListCaptionColor = 0x0000FF;  // RGB(255,0,0)
constexpr uint32_t kCornerMarkColor = 0x6464FF;  // RGB(255,100,100)
constexpr uint32_t kItemPickListWhite = 0xFFFFFF;

}  // namespace

CItemPickList::CItemPickList(CAppDialog* owner, QWidget* parent) : CThumbListCtrl(owner, false, parent) {
    ThumbCellSizes& layout = MutableCells();
    layout.cellWidth = 118;
    layout.cellHeight = 105;
    layout.leftMargin = 20;
    // The cells start 20 pixels below the top, in the paint and the hit test alike.
    layout.topMargin = 20;
    layout.rowGap = 10;
    background_.Load(321);
}

void CItemPickList::AddPicture(const Picture& picture, bool select) {
    auto item = std::make_unique<CPictureItem>(picture);
    // Added at the end, which keeps the indices of earlier pictures unchanged.
    InsertItem(std::move(item), false, select);
}

// Insets the cell area by 6 pixels on each side, which keeps scrolled cells off the border of the
// round box.
PixelRect CItemPickList::CellClip(const PixelRect& client) const {
    return {client.left + 6, client.top + 6, client.right - 6, client.bottom - 6};
}

PixelRect CItemPickList::ExtentOfCell(const PixelRect& cell) const {
    // The corner marks stand 3 pixels out, their strokes 2 more.
    return {cell.left - 5, cell.top - 5, cell.right + 5, cell.bottom + 5};
}

void CItemPickList::PaintBackground(QPainter& painter, const PixelRect& client) {
    DrawListRoundBox(painter, client, 1, kThumbListBackground);
}

void CItemPickList::PaintItem(QPainter& painter, CThumbItemBase& item, int32_t /*index*/, const PixelRect& cell) {
    background_.Draw(painter, cell, kItemPickListWhite);
    DrawCellText(painter, item.GetCaption(), {cell.left + 5, cell.top + 5, cell.right - 5, cell.top + 25},
                 {LogFont::Of("Verdana", 16, FW_BOLD), kItemPickListCaptionColor,
                  DT_LEFT | DT_SINGLELINE | DT_WORD_ELLIPSIS});
    // Drawn after the caption and from the same top, so the picture covers the caption wherever
    // the two overlap. Its area is 110 × 77 of the 118 × 105 cell.
    item.Draw(painter, {cell.left + 4, cell.top + 5, cell.right - 4, cell.bottom - 23}, kItemPickListWhite);
    if (IsSelected(item)) {
        DrawCornerMarks(painter, {cell.left - 3, cell.top - 3, cell.right + 3, cell.bottom + 3}, 3, kCornerMarkColor);
    }
}

void CItemPickList::Choose(int32_t index) {
    SelectOnly(GetItem(index));
    // The selection and the current row are set before the owner is told, so it finds the list up
    // to date if it reads it from ChooseIndex.
    SetCurrentRow(index);
    // An owner that is not an ItemChooser, or no owner at all, gives null, and the click then only
    // selects.
    if (auto* chooser = dynamic_cast<ItemChooser*>(GetOwner())) {
        chooser->ChooseIndex(index);
    }
}

void CItemPickList::OnLButtonDown(uint32_t /*flags*/, PixelPoint point) {
    const int32_t index = HitTest(point);
    // A press beside the cells keeps the present selection. There is no test for a loaded picture
    // here or in OnEnterKey.
    if (index >= 0) {
        Choose(index);
    }
    Invalidate();
}

bool CItemPickList::OnEnterKey(int32_t index) {
    // Covers an index without an item, such as in an empty list, and reports the key as unhandled.
    if (GetItem(index) == nullptr) {
        return false;
    }
    Choose(index);
    return true;
}

}  // namespace tarveny
