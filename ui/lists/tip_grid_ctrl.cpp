#include "ui/lists/tip_grid_ctrl.h"

#include <algorithm>

#include "core/files/path_names.h"
#include "platform/drawing/cmem_dc.h"
#include "platform/drawing/text_format.h"
#include "ui/controls/theme.h"
#include "ui/lists/corner_marks.h"
#include "ui/lists/thumb_item.h"
#include "ui/mfc/cursors.h"

namespace tarveny {
namespace {

constexpr uint32_t kTipGridWhite = 0xFFFFFF;
constexpr uint32_t kCaptionShadow = 0xC8C8C8;
constexpr uint32_t kTipGridCaptionColor = 0x0064FF;  // RGB(255,100,0)
constexpr uint32_t kTipGridMarkColor = 0x3232FF;     // RGB(255,50,50)
constexpr int32_t kHitBand = 30;

bool IsFailedItem(const CThumbItemBase& item) {
    const auto* thumb = dynamic_cast<const CThumbItem*>(&item);
    return thumb != nullptr && thumb->IsFailed();
}

}  // namespace

CTipGridCtrl::CTipGridCtrl(CAppDialog* owner, bool captions, Look look, QWidget* parent)
    : CThumbListCtrl(owner, false, parent), look_(std::move(look)), captions_(captions) {
    ThumbLayout& layout = MutableLayout();
    layout.cellWidth = 80;
    layout.cellHeight = 65;
    layout.leftMargin = 15;
    layout.topMargin = 20;
    layout.columnGap = 5;
    SetCaptionMode(captions);
}

void CTipGridCtrl::SetCaptionMode(bool captions) {
    captions_ = captions;
    MutableLayout().rowGap = captions ? 35 : 5;
}

void CTipGridCtrl::SetHoverItem(int32_t index, int32_t kind, PixelPoint point) {
    if (tip_.SetHover(index, kind, point)) {
        SetTimer(HoverTip::kTimerId, 200);
        Invalidate();
    }
}

void CTipGridCtrl::ClearHover() {
    tip_.Clear();
    Invalidate();
}

int32_t CTipGridCtrl::ItemAt(PixelPoint point) const {
    for (int32_t index = 0; index < GetCount(); ++index) {
        PixelRect area = Layout().CellRect(index);
        area.bottom += kHitBand;
        if (area.Contains(point)) {
            return index;
        }
    }
    return -1;
}

int32_t CTipGridCtrl::ChoosableItemAt(PixelPoint point) const {
    const int32_t index = ItemAt(point);
    const CThumbItemBase* item = GetItem(index);
    return item != nullptr && item->IsLoaded() && !IsFailedItem(*item) ? index : -1;
}

void CTipGridCtrl::TrackHover(PixelPoint point) {
    const int32_t index = ItemAt(point);
    if (index >= 0) {
        SelectOnly(GetItem(index));
        SetHoverItem(index, 1, point);
        setCursor(ResourceCursorShape(132));
    } else {
        unsetCursor();
        ClearHover();
    }
}

void CTipGridCtrl::OnTimer(int32_t id) {
    if (id == HoverTip::kTimerId) {
        KillTimer(HoverTip::kTimerId);
        tip_.Show();
        Invalidate();
    }
    CThumbListCtrl::OnTimer(id);
}

std::string CTipGridCtrl::CaptionOf(const CThumbItemBase& item) const {
    std::string caption = item.GetCaption();
    if (look_.tidyCaptions) {
        caption = RemoveExtension(caption);
        std::replace(caption.begin(), caption.end(), '_', ' ');
    }
    return caption;
}

void CTipGridCtrl::OnPaint(CDC& dc) {
    const PixelRect client = GetClientRect();
    CMemDC memory(&dc, client, CopyBack::OnDestroy);
    memory.SelectLogFont(look_.font);
    memory.FillSolidRect(client, kTipGridWhite);
    DrawRoundBox(memory, client, 2, kTipGridWhite, true);
    memory.SetClipRoundRect({client.left + 6, client.top + 11, client.right - 6, client.bottom - 11}, 40, 40);
    memory.SetBkMode(BackgroundMode::Transparent);
    for (int32_t index = 0; index < GetCount(); ++index) {
        CThumbItemBase& item = *GetItem(index);
        const PixelRect cell = Layout().CellRect(index);
        if (!MarkShown(item, cell, client)) {
            continue;
        }
        if (item.IsLoaded()) {
            item.Draw(memory, cell, look_.cellBackground);
        }
        if (captions_) {
            const std::string caption = CaptionOf(item);
            const uint32_t format = DT_CENTER | DT_WORDBREAK | DT_WORD_ELLIPSIS | DT_NOPREFIX;
            PixelRect band{cell.left, cell.bottom + 2, cell.right, cell.bottom + 2 + look_.captionBand};
            memory.SetTextColor(kCaptionShadow);
            memory.DrawText(caption, band, format);
            PixelRect moved{band.left + 1, band.top + 1, band.right + 1, band.bottom + 1};
            memory.SetTextColor(kTipGridCaptionColor);
            memory.DrawText(caption, moved, format);
        }
        if (item.IsSelected()) {
            DrawCornerMarks(memory, cell, 2, kTipGridMarkColor);
        }
    }
    memory.SetBkMode(BackgroundMode::Opaque);
    tip_.Draw(memory, TipText(), look_.tipPadding, client);
}

}  // namespace tarveny
