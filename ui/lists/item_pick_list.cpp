#include "ui/lists/item_pick_list.h"

#include "platform/drawing/cmem_dc.h"
#include "platform/drawing/text_format.h"
#include "ui/controls/theme.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/lists/corner_marks.h"
#include "ui/lists/picture_item.h"

namespace tarveny {
namespace {

constexpr uint32_t kItemPickListCaptionColor = 0x0000FF;  // RGB(255,0,0)
constexpr uint32_t kCornerMarkColor = 0x6464FF;  // RGB(255,100,100)
constexpr uint32_t kItemPickListWhite = 0xFFFFFF;

}  // namespace

CItemPickList::CItemPickList(CAppDialog* owner, QWidget* parent) : CThumbListCtrl(owner, false, parent) {
    ThumbLayout& layout = MutableLayout();
    layout.cellWidth = 118;
    layout.cellHeight = 105;
    layout.leftMargin = 20;
    // The cells start 20 pixels below the top, in the paint and the hit test alike.
    layout.topMargin = 20;
    layout.rowGap = 10;
    background_.LoadBitmapResource(321);
}

void CItemPickList::AddPicture(const Picture& picture, bool select) {
    auto item = std::make_unique<CPictureItem>(picture);
    if (select) {
        item->Select();
    }
    InsertItem(std::move(item), false);
}

void CItemPickList::OnPaint(CDC& dc) {
    const PixelRect client = GetClientRect();
    CMemDC memory(&dc, client, CopyBack::OnDestroy);
    DrawRoundBox(memory, client, 1, kThumbListBackground, true);
    memory.SetClipRect({client.left + 6, client.top + 6, client.right - 6, client.bottom - 6});
    memory.SelectLogFont(LogFont::Of("Verdana", 16, FW_BOLD));
    memory.SetBkMode(BackgroundMode::Transparent);
    memory.SetTextColor(kItemPickListCaptionColor);
    for (int32_t index = 0; index < GetCount(); ++index) {
        CThumbItemBase& item = *GetItem(index);
        const PixelRect cell = Layout().CellRect(index);
        if (cell.top >= client.bottom || cell.bottom <= client.top) {
            continue;
        }
        background_.Draw(memory, cell, kItemPickListWhite, DrawFit::ShrinkToFit);
        PixelRect captionArea{cell.left + 5, cell.top + 5, cell.right - 5, cell.top + 25};
        memory.DrawText(item.GetCaption(), captionArea, DT_LEFT | DT_SINGLELINE | DT_WORD_ELLIPSIS);
        item.Draw(memory, {cell.left + 4, cell.top + 5, cell.right - 4, cell.bottom - 23},
                  kItemPickListWhite);
        if (item.IsSelected()) {
            DrawCornerMarks(memory, {cell.left - 3, cell.top - 3, cell.right + 3, cell.bottom + 3}, 3,
                            kCornerMarkColor);
        }
    }
    memory.SetBkMode(BackgroundMode::Opaque);
    memory.ClearClip();
}

void CItemPickList::OnLButtonDown(uint32_t /*flags*/, PixelPoint point) {
    const int32_t index = Layout().HitTest(point, GetCount());
    if (index >= 0) {
        SelectOnly(GetItem(index));
        if (auto* chooser = dynamic_cast<ItemChooser*>(GetOwner())) {
            chooser->ChooseIndex(index);
        }
    }
    Invalidate();
}

}  // namespace tarveny
