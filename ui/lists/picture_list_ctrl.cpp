/*
 * Shows pictures in framed cells inside a shaded border and passes each choice to the owning
 * dialog. A mouse press and a key selection both end in Choose, which calls the owner before and
 * after the selection changes. PaintItem draws beyond the cell, so its offsets and those of
 * ExtentOfCell must be changed together.
 */
#include "ui/lists/picture_list_ctrl.h"

#include "platform/drawing/text_format.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/lists/list_skin.h"
#include "ui/lists/thumb_image.h"
#include "ui/lists/picture_item.h"

namespace tarveny {
namespace {

// Colours hold blue in the high byte and red in the low one, as a COLORREF does.
constexpr uint32_t kPictureListWhite = 0xFFFFFF;
constexpr uint32_t kFrameBorder = 0xC8C8C8;
constexpr uint32_t kPictureListMarkColor = 0x3232FF;  // RGB(255,50,50)
constexpr uint32_t kInnerBorder = 0xFFC8C8;   // RGB(200,200,255)
constexpr int32_t kBorderFrames = 10;

}  // namespace

uint32_t PictureListBorderColor(int32_t k) {
    // Worked in tenths so that integers suffice: k = 0 gives 254, 255, 255 and k = 9 gives 244,
    // 248, 251.
    return MakeColorRef(static_cast<uint8_t>((2540 - 11 * k) / 10), static_cast<uint8_t>((2550 - 7 * k) / 10),
                        static_cast<uint8_t>((2550 - 4 * k) / 10));
}

CPictureListCtrl::CPictureListCtrl(CAppDialog* owner, QWidget* parent) : CThumbListCtrl(owner, false, parent) {
    ThumbCellSizes& layout = MutableCells();
    // The cells start 20 pixels in from the left and the top.
    layout.leftMargin = 20;
    // The border covers pixels 0 to 10 and a cell's extent reaches 7 outside the cell, to pixel
    // 13, so the two stay apart.
    layout.topMargin = 20;
}

void CPictureListCtrl::AddPicture(const Picture& picture, bool select, bool atFront, bool enabled) {
    auto item = std::make_unique<CPictureThumbItem>(picture, 125, 105);
    item->SetEnabled(enabled);
    InsertItem(std::move(item), atFront, select);
}

PixelRect CPictureListCtrl::ExtentOfCell(const PixelRect& cell) const {
    // The frame lies 4 pixels outside the cell and the rectangle of the corner marks 5, both
    // within these 7; the caption's height is added below.
    return {cell.left - 7, cell.top - 7, cell.right + 7, cell.bottom + Cells().captionHeight + 3};
}

void CPictureListCtrl::PaintItem(QPainter& painter, CThumbItemBase& item, int32_t /*index*/, const PixelRect& cell) {
    const PixelRect frame{cell.left - 4, cell.top - 4, cell.right + 4, cell.bottom};
    const auto* picture = dynamic_cast<const CPictureThumbItem*>(&item);
    // An item of another type has no disabled state and counts as enabled.
    const bool enabled = picture == nullptr || picture->IsEnabled();
    FillCell(painter, frame, enabled ? kPictureListWhite : kThumbListBackground);
    FrameCell(painter, frame, kFrameBorder);
    item.Draw(painter, cell, kPictureListWhite);
    DrawCaption(painter, item.GetCaption(), cell);
    if (IsSelected(item)) {
        DrawCornerMarks(painter, {frame.left - 1, frame.top - 1, frame.right + 1, frame.bottom + 1}, 3,
                        kPictureListMarkColor);
    }
}

void CPictureListCtrl::PaintOverlay(QPainter& painter, const PixelRect& client) {
    // Each pass frames a rectangle one pixel further in, so the ten frames together make the
    // gradient.
    for (int32_t k = 0; k < kBorderFrames; ++k) {
        FrameCell(painter, {client.left + k, client.top + k, client.right - k, client.bottom - k},
                  PictureListBorderColor(k));
    }
    FrameCell(painter,
              {client.left + kBorderFrames, client.top + kBorderFrames, client.right - kBorderFrames,
               client.bottom - kBorderFrames},
              kInnerBorder);
}

void CPictureListCtrl::Choose(CThumbItemBase& item) {
    if (GetOwner() != nullptr) {
        // Apply must run before the selection moves, while the owner can still find the item
        // chosen until now; UpdateControls runs once the new one is selected.
        GetOwner()->Apply();
    }
    SelectOnly(&item);
    if (GetOwner() != nullptr) {
        GetOwner()->UpdateControls();
    }
}

void CPictureListCtrl::OnLButtonDown(uint32_t /*flags*/, PixelPoint point) {
    for (int32_t index = 0; index < GetCount(); ++index) {
        const PixelRect cell = CellRect(index);
        // The area reaches 20 pixels past the cell to the right and below, so a press just beside
        // the picture still counts. Where areas overlap, the lower index wins.
        const PixelRect area{cell.left, cell.top, cell.right + 20, cell.bottom + 20};
        CThumbItemBase& item = *GetItem(index);
        // A picture not loaded yet cannot be chosen, and the search goes on past it.
        if (item.IsLoaded() && area.Contains(point)) {
            SetCurrentRow(index);
            Choose(item);
            break;
        }
    }
    Invalidate();
}

void CPictureListCtrl::OnKeySelect(int32_t index, uint32_t /*keys*/) {
    // An index without an item leaves the selection as it is and the owner uncalled.
    if (CThumbItemBase* item = GetItem(index)) {
        Choose(*item);
    }
}

}  // namespace tarveny
