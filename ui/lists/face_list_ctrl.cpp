#include "ui/lists/face_list_ctrl.h"

#include "platform/drawing/cmem_dc.h"
#include "platform/drawing/text_format.h"
#include "ui/controls/theme.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/lists/corner_marks.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr uint32_t kFaceListWhite = 0xFFFFFF;
constexpr uint32_t kFaceBackground = 0xFAF8F2;  // RGB(242,248,250)
constexpr uint32_t kFaceListMarkColor = 0x6464FF;  // RGB(255,100,100)

}  // namespace

CFaceListCtrl::CFaceListCtrl(CAppDialog* owner, QWidget* parent) : CThumbListCtrl(owner, false, parent) {
    ThumbLayout& layout = MutableLayout();
    layout.leftMargin = 30;
    layout.cellWidth = 133;
    layout.cellHeight = 127;
    layout.rowGap = 15;
    loadedFrame_.LoadBitmapResource(298);
    loadingFrame_.LoadBitmapResource(299);
}

void CFaceListCtrl::OnPaint(CDC& dc) {
    const PixelRect client = GetClientRect();
    CMemDC memory(&dc, client, CopyBack::OnDestroy);
    DrawRoundBox(memory, client, 1, kThumbListBackground, true);
    memory.SetClipRect({client.left + 6, client.top + 6, client.right - 6, client.bottom - 6});
    memory.SelectLogFont(LogFont::Of("Verdana", 13, FW_THIN));
    memory.SetBkMode(BackgroundMode::Transparent);
    memory.SetTextColor(0);
    for (int32_t index = 0; index < GetCount(); ++index) {
        CThumbItemBase& item = *GetItem(index);
        const PixelRect cell = Layout().CellRect(index);
        if (!MarkShown(item, cell, client)) {
            continue;
        }
        if (item.IsLoaded()) {
            loadedFrame_.Draw(memory, cell, kFaceListWhite, DrawFit::ShrinkToFit);
            item.Draw(memory, {cell.left + 10, cell.top + 11, cell.left + 121, cell.top + 106}, kFaceBackground);
        } else {
            loadingFrame_.Draw(memory, cell, kFaceListWhite, DrawFit::ShrinkToFit);
        }
        PixelRect caption{cell.left + 5, cell.top + 110, cell.right - 1, cell.top + 110 + Layout().captionHeight};
        memory.DrawText(CaptionFirstLine(item.GetCaption()), caption, DT_LEFT | DT_SINGLELINE | DT_WORD_ELLIPSIS);
        if (item.IsSelected()) {
            DrawCornerMarks(memory, {cell.left - 1, cell.top - 1, cell.right + 1, cell.bottom + 1},
                            3, kFaceListMarkColor);
        }
    }
    memory.SetBkMode(BackgroundMode::Opaque);
    memory.ClearClip();
}

void CFaceListCtrl::OnLButtonDblClk(uint32_t flags, PixelPoint point) {
    CThumbItemBase* item = GetItem(Layout().HitTest(point, GetCount()));
    if (item != nullptr && item->IsLoaded()) {
        SelectOnly(item);
        if (GetOwner() != nullptr) {
            GetOwner()->OnCommand(IDOK, 0);
        }
        return;
    }
    OnLButtonDown(flags, point);
}

}  // namespace tarveny
