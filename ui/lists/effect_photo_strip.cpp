#include "ui/lists/effect_photo_strip.h"

#include "platform/drawing/cmem_dc.h"
#include "ui/controls/theme.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/lists/corner_marks.h"
#include "ui/lists/slot_thumb_item.h"

namespace tarveny {
namespace {

constexpr uint32_t kEffectPhotoStripWhite = 0xFFFFFF;
constexpr uint32_t kEffectPhotoStripMarkColor = 0x3232FF;  // RGB(255,50,50)

}  // namespace

CEffectPhotoStrip::CEffectPhotoStrip(CAppDialog* page, QWidget* parent) : CThumbListCtrl(page, true, parent) {
    ThumbLayout& layout = MutableLayout();
    layout.cellWidth = 74;
    layout.cellHeight = 60;
    layout.rowGap = 5;
    layout.columnGap = 5;
    layout.leftMargin = 15;
    // The cells start 7 pixels below the top.
    layout.topMargin = 7;
}

void CEffectPhotoStrip::AddPhoto(PhotoSlot& slot, const TextItem* caption, bool selected, bool atFront) {
    auto item = std::make_unique<CSlotThumbItem>(slot, caption, 125, 105);
    selected ? item->Select() : item->Deselect();
    InsertItem(std::move(item), atFront);
}

CThumbItemBase* CEffectPhotoStrip::FindItemByPhoto(const PhotoSlot* slot) const {
    for (int32_t index = 0; index < GetCount(); ++index) {
        const auto* item = dynamic_cast<const CSlotThumbItem*>(GetItem(index));
        if (item != nullptr && &item->GetSlot() == slot) {
            return GetItem(index);
        }
    }
    return nullptr;
}

void CEffectPhotoStrip::OnPaint(CDC& dc) {
    const PixelRect client = GetClientRect();
    CMemDC memory(&dc, client, CopyBack::OnDestroy);
    DrawRoundBox(memory, client, 0, kEffectPhotoStripWhite, true);
    const PixelRect inside{client.left + 11, client.top + 6, client.right - 11, client.bottom - 6};
    memory.SetClipRect(inside);
    memory.FillSolidRect(inside, kListCellColor);
    for (int32_t index = 0; index < GetCount(); ++index) {
        CThumbItemBase& item = *GetItem(index);
        const PixelRect cell = Layout().CellRect(index);
        if (!MarkShown(item, cell, client)) {
            continue;
        }
        memory.FillSolidRect(cell, kListCellColor);
        item.Draw(memory, cell, kListCellColor);
        if (item.IsSelected()) {
            DrawCornerMarks(memory, {cell.left, cell.top, cell.right, cell.bottom - 2}, 2,
                            kEffectPhotoStripMarkColor);
        }
    }
    memory.ClearClip();
}

void CEffectPhotoStrip::OnLButtonDown(uint32_t /*flags*/, PixelPoint point) {
    if (!clicksEnabled_) {
        return;
    }
    CThumbItemBase* item = GetItem(Layout().HitTest(point, GetCount()));
    if (item != nullptr && item->IsLoaded() && notifyOnClick_) {
        DeselectAll();
        if (GetOwner() != nullptr) {
            GetOwner()->OnItemDoubleClicked(item);
        }
    }
    Invalidate();
}

}  // namespace tarveny
