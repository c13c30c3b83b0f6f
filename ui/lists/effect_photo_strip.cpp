/*
 * Shows photo slots as a strip of small cells and passes a chosen one to the owner page. Clicks
 * and key selection both end in Choose, which clears the selection and calls OnItemDoubleClicked.
 * Two flags, clicksEnabled_ and notifyOnClick_, must both be set for a choice to get through.
 */
#include "ui/lists/effect_photo_strip.h"

#include "ui/controls/theme.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/lists/list_skin.h"
#include "ui/lists/thumb_image.h"
#include "ui/lists/slot_thumb_item.h"

namespace tarveny {
namespace {

constexpr uint32_t kEffectPhotoStripWhite = 0xFFFFFF;
constexpr uint32_t kEffectPhotoStripMarkColor = 0x3232FF;  // RGB(255,50,50)

}  // namespace

CEffectPhotoStrip::CEffectPhotoStrip(CAppDialog* page, QWidget* parent) : CThumbListCtrl(page, true, parent) {
    ThumbCellSizes& layout = MutableCells();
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
    InsertItem(std::move(item), atFront, selected);
}

// Slots are matched by address, not by content, so two equal slots stay distinct. Items of another
// type are skipped.
CThumbItemBase* CEffectPhotoStrip::FindItemByPhoto(const PhotoSlot* slot) const {
    for (int32_t index = 0; index < GetCount(); ++index) {
        const auto* item = dynamic_cast<const CSlotThumbItem*>(GetItem(index));
        if (item != nullptr && &item->GetSlot() == slot) {
            return GetItem(index);
        }
    }
    return nullptr;
}

// PaintBackground fills this same rectangle with the cell colour, leaving the white box visible as
// a border around it.
PixelRect CEffectPhotoStrip::CellClip(const PixelRect& client) const {
    return {client.left + 11, client.top + 6, client.right - 11, client.bottom - 6};
}

void CEffectPhotoStrip::PaintBackground(QPainter& painter, const PixelRect& client) {
    DrawListRoundBox(painter, client, 0, kEffectPhotoStripWhite);
    FillCell(painter, CellClip(client), kListCellColor);
}

void CEffectPhotoStrip::PaintItem(QPainter& painter, CThumbItemBase& item, int32_t /*index*/, const PixelRect& cell) {
    FillCell(painter, cell, kListCellColor);
    item.Draw(painter, cell, kListCellColor);
    if (IsSelected(item)) {
        // The marks end 2 pixels above the cell's bottom, so the rectangle is 74 × 58 for a 74 ×
        // 60 cell.
        DrawCornerMarks(painter, {cell.left, cell.top, cell.right, cell.bottom - 2}, 2, kEffectPhotoStripMarkColor);
    }
}

// Nothing is selected here: the strip is left without a selection when the page is called, and
// marking the chosen photo is up to the page.
void CEffectPhotoStrip::Choose(CThumbItemBase& item) {
    DeselectAll();
    if (GetOwner() != nullptr) {
        GetOwner()->OnItemDoubleClicked(&item);
    }
}

void CEffectPhotoStrip::OnLButtonDown(uint32_t /*flags*/, PixelPoint point) {
    if (!clicksEnabled_) {
        return;
    }
    const int32_t index = HitTest(point);
    CThumbItemBase* item = GetItem(index);
    // A photo that is still loading is ignored, and so is a click beside the cells, where there is
    // no item. The strip is repainted in both cases.
    if (item != nullptr && item->IsLoaded() && notifyOnClick_) {
        SetCurrentRow(index);
        Choose(*item);
    }
    Invalidate();
}

// Unlike a click, this neither waits for the photo to load nor sets the current row.
void CEffectPhotoStrip::OnKeySelect(int32_t index, uint32_t /*keys*/) {
    CThumbItemBase* item = GetItem(index);
    if (clicksEnabled_ && notifyOnClick_ && item != nullptr) {
        Choose(*item);
    }
}

}  // namespace tarveny
