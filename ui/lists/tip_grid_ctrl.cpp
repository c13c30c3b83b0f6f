/*
 * Lays out small thumbnail cells, paints them with optional captions, and finds the cell under a
 * mouse point. ItemAt is the hit test shared by the tip, the hover selection and the check for a
 * choosable item, so all three agree on where a cell ends. The cell sizes live in the base class;
 * the caption mode changes the row gap there and lays the cells out again. Painting takes its
 * font, background and caption height from the look given at construction.
 */
#include "ui/lists/tip_grid_ctrl.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "core/files/path_names.h"
#include "platform/drawing/text_format.h"
#include "ui/controls/theme.h"
#include "ui/lists/list_skin.h"
#include "ui/lists/thumb_item.h"
#include "ui/mfc/cursors.h"

namespace tarveny {
namespace {

constexpr uint32_t kTipGridWhite = 0xFFFFFF;
constexpr uint32_t kCaptionShadow = 0xC8C8C8;
constexpr uint32_t kTipGridCaptionColor = 0x0064FF;  // RGB(255,100,0)
constexpr uint32_t kTipGridMarkColor = 0x3232FF;     // RGB(255,50,50)
// Pixels below a cell that still count as the cell: a cell 65 high answers over 95.
constexpr int32_t kHitBand = 30;

bool IsFailedItem(const CThumbItemBase& item) {
    const auto* thumb = dynamic_cast<const CThumbItem*>(&item);
    return thumb != nullptr && thumb->IsFailed();
}

}  // namespace

CTipGridCtrl::CTipGridCtrl(CAppDialog* owner, bool captions, Look look, QWidget* parent)
    : CThumbListCtrl(owner, false, parent), look_(std::move(look)), captions_(captions) {
    ThumbCellSizes& layout = MutableCells();
    layout.cellWidth = 80;
    layout.cellHeight = 65;
    layout.leftMargin = 15;
    layout.topMargin = 20;
    layout.columnGap = 5;
    // Comes after the sizes above because it lays the cells out with them.
    SetCaptionMode(captions);
}

void CTipGridCtrl::SetCaptionMode(bool captions) {
    captions_ = captions;
    MutableCells().rowGap = captions ? 35 : 5;
    RelayoutCells();
}

int32_t CTipGridCtrl::ItemAt(PixelPoint point) const {
    for (int32_t index = 0; index < GetCount(); ++index) {
        PixelRect area = CellRect(index);
        area.bottom += kHitBand;
        if (area.Contains(point)) {
            // The scan runs upwards, so the lowest index wins where extended areas overlap.
            return index;
        }
    }
    return -1;
}

bool CTipGridCtrl::IsChoosable(int32_t index) const {
    const CThumbItemBase* item = GetItem(index);
    // A miss reaches this check as -1 from ChoosableItemAt, so GetItem has to answer null for it.
    return item != nullptr && item->IsLoaded() && !IsFailedItem(*item);
}

int32_t CTipGridCtrl::ChoosableItemAt(PixelPoint point) const {
    const int32_t index = ItemAt(point);
    return IsChoosable(index) ? index : -1;
}

std::string CTipGridCtrl::TipAt(PixelPoint point, PixelRect* zone) const {
    const int32_t index = ItemAt(point);
    if (index < 0) {
        return {};
    }
    *zone = CellRect(index);
    // The zone matches the area ItemAt tests; on a miss it is left unwritten.
    zone->bottom += kHitBand;
    return TipText();
}

void CTipGridCtrl::TrackHover(PixelPoint point) {
    const int32_t index = ItemAt(point);
    if (index >= 0) {
        SelectOnly(GetItem(index));
        SetCurrentRow(index);
        viewport()->setCursor(ResourceCursorShape(132));
    } else {
        // Off the cells only the cursor changes; the last selection stays.
        viewport()->unsetCursor();
    }
}

std::string CTipGridCtrl::CaptionOf(const CThumbItemBase& item) const {
    std::string caption = item.GetCaption();
    if (look_.tidyCaptions) {
        caption = RemoveExtension(caption);
        std::replace(caption.begin(), caption.end(), '_', ' ');
    }
    return caption;
}

PixelRect CTipGridCtrl::ExtentOfCell(const PixelRect& cell) const {
    // Has to cover what PaintItem draws around the cell. With the default caption band of 25, the
    // shifted caption ends at bottom + 2 + 25 + 1 = 28, within the 30 added here.
    return {cell.left - 1, cell.top - 1, cell.right + 2, cell.bottom + kHitBand};
}

void CTipGridCtrl::PaintBackground(QPainter& painter, const PixelRect& client) {
    FillCell(painter, client, kTipGridWhite);
    DrawListRoundBox(painter, client, 2, kTipGridWhite);
}

void CTipGridCtrl::PaintItem(QPainter& painter, CThumbItemBase& item, int32_t /*index*/, const PixelRect& cell) {
    const PixelRect client = GetClientRect();
    QPainterPath inside;
    inside.addRoundedRect(QRectF(client.left + 6, client.top + 11, client.Width() - 12, client.Height() - 22), 20, 20);
    // Intersecting keeps a clip already set on the painter.
    painter.setClipPath(inside, Qt::IntersectClip);
    if (item.IsLoaded()) {
        item.Draw(painter, cell, look_.cellBackground);
    }
    if (captions_) {
        const std::string caption = CaptionOf(item);
        const uint32_t format = DT_CENTER | DT_WORDBREAK | DT_WORD_ELLIPSIS | DT_NOPREFIX;
        const PixelRect band{cell.left, cell.bottom + 2, cell.right, cell.bottom + 2 + look_.captionBand};
        // The grey copy goes first so that the coloured one, a pixel right and down, lies over it.
        DrawCellText(painter, caption, band, {look_.font, kCaptionShadow, format});
        DrawCellText(painter, caption, {band.left + 1, band.top + 1, band.right + 1, band.bottom + 1},
                     {look_.font, kTipGridCaptionColor, format});
    }
    if (IsSelected(item)) {
        DrawCornerMarks(painter, cell, 2, kTipGridMarkColor);
    }
}

}  // namespace tarveny
