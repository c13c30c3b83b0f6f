/*
 * Draws each face on a mount with its caption below, and turns a double click or Enter on a loaded
 * face into the owner's OK command. Choose selects the face first and then sends IDOK, so the
 * owner can read the choice from the list's selection.
 */
#include "ui/lists/face_list_ctrl.h"

#include "platform/drawing/text_format.h"
#include "ui/controls/theme.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr uint32_t kFaceListWhite = 0xFFFFFF;
// Colours are written with blue in the high byte and red in the low one, so RGB(242,248,250)
// becomes 0xFAF8F2.
constexpr uint32_t kFaceBackground = 0xFAF8F2;  // RGB(242,248,250)
constexpr uint32_t kFaceListMarkColor = 0x6464FF;  // RGB(255,100,100)

}  // namespace

CFaceListCtrl::CFaceListCtrl(CAppDialog* owner, QWidget* parent) : CThumbListCtrl(owner, false, parent) {
    ThumbCellSizes& layout = MutableCells();
    layout.leftMargin = 30;
    layout.cellWidth = 133;
    layout.cellHeight = 127;
    layout.rowGap = 15;
    loadedFrame_.Load(298);
    loadingFrame_.Load(299);
}

PixelRect CFaceListCtrl::CellClip(const PixelRect& client) const {
    return {client.left + 6, client.top + 6, client.right - 6, client.bottom - 6};
}

// Leaves room for the selection marks, which stand 1 pixel outside the cell and are drawn 3 pixels
// wide.
PixelRect CFaceListCtrl::ExtentOfCell(const PixelRect& cell) const {
    return {cell.left - 3, cell.top - 3, cell.right + 3, cell.bottom + 3};
}

void CFaceListCtrl::PaintBackground(QPainter& painter, const PixelRect& client) {
    DrawListRoundBox(painter, client, 1, kThumbListBackground);
}

void CFaceListCtrl::PaintItem(QPainter& painter, CThumbItemBase& item, int32_t /*index*/, const PixelRect& cell) {
    if (item.IsLoaded()) {
        loadedFrame_.Draw(painter, cell, kFaceListWhite);
        // The picture gets 111 × 95 pixels of the 133 × 127 cell: 10 to 121 across and 11 to 106
        // down. The caption starts at 110, just below it.
        item.Draw(painter, {cell.left + 10, cell.top + 11, cell.left + 121, cell.top + 106}, kFaceBackground);
    } else {
        loadingFrame_.Draw(painter, cell, kFaceListWhite);
    }
    // The caption is drawn in both states, so a face can be told by name before its picture has
    // loaded.
    DrawCellText(painter, CaptionFirstLine(item.GetCaption()),
                 {cell.left + 5, cell.top + 110, cell.right - 1, cell.top + 110 + Cells().captionHeight},
                 {LogFont::Of("Verdana", 13, FW_THIN), 0, DT_LEFT | DT_SINGLELINE | DT_WORD_ELLIPSIS});
    if (IsSelected(item)) {
        DrawCornerMarks(painter, {cell.left - 1, cell.top - 1, cell.right + 1, cell.bottom + 1}, 3,
                        kFaceListMarkColor);
    }
}

void CFaceListCtrl::Choose(CThumbItemBase& item) {
    SelectOnly(&item);
    if (GetOwner() != nullptr) {
        // The selection must already be set here: CFacePickerDlg::OnOK takes the path from the
        // first selected item.
        GetOwner()->OnCommand(IDOK, 0);
    }
}

void CFaceListCtrl::OnLButtonDblClk(uint32_t flags, PixelPoint point) {
    CThumbItemBase* item = GetItem(HitTest(point));
    if (item != nullptr && item->IsLoaded()) {
        Choose(*item);
        return;
    }
    // The second press of a double click arrives as this event, so on a face that is not loaded,
    // or off the cells, it is treated as a plain press.
    OnLButtonDown(flags, point);
}

bool CFaceListCtrl::OnEnterKey(int32_t index) {
    CThumbItemBase* item = GetItem(index);
    // False reports the key as unhandled, so Enter cannot choose a face that is not loaded.
    if (item == nullptr || !item->IsLoaded()) {
        return false;
    }
    Choose(*item);
    return true;
}

}  // namespace tarveny
