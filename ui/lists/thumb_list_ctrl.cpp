#include "ui/lists/thumb_list_ctrl.h"

#include "platform/drawing/cmem_dc.h"
#include "platform/drawing/text_format.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/lists/thumb_item.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr int32_t kRepaintTimer = 0;
constexpr int32_t kRepaintMilliseconds = 100;

}  // namespace

std::string CaptionFirstLine(const std::string& caption) {
    const size_t lineFeed = caption.find('\n');
    if (lineFeed == std::string::npos) {
        return caption;
    }
    size_t end = lineFeed;
    if (end > 0 && caption[end - 1] == '\r') {
        --end;
    }
    return caption.substr(0, end) + "...";
}

CThumbListCtrl::CThumbListCtrl(CAppDialog* owner, bool horizontal, QWidget* parent)
    : CWnd(parent != nullptr ? parent : owner), owner_(owner), layout_(horizontal), loader_(*this) {}

CThumbListCtrl::~CThumbListCtrl() {
    loader_.Stop();
    RemoveAll();
}

void CThumbListCtrl::StartTimer() {
    SetTimer(kRepaintTimer, kRepaintMilliseconds);
    loader_.Start([](const CThumbItemBase& item) { return item.IsSelected(); });
}

CThumbItemBase* CThumbListCtrl::AddItem(const std::string& path, bool atFront, bool select) {
    auto item = std::make_unique<CThumbItem>(path, 125, 105);
    if (select) {
        item->Select();
    }
    return InsertItem(std::move(item), atFront);
}

void CThumbListCtrl::BeginUpdate(bool lock) {
    if (lock) {
        LockItems();
    }
}

void CThumbListCtrl::EndUpdate(bool unlock) {
    UpdateScrollRange();
    if (unlock) {
        UnlockItems();
    }
}

bool CThumbListCtrl::LoadItem(CThumbItemBase& item) {
    item.Load();
    return true;
}

void CThumbListCtrl::SetVScrollPos(int32_t y) {
    layout_.SetVScrollPos(y);
    Invalidate();
}

void CThumbListCtrl::SetHScrollPos(int32_t x) {
    layout_.SetHScrollPos(x);
    Invalidate();
}

void CThumbListCtrl::GetVScrollInfo(int32_t* range, int32_t* page, int32_t* pos) const {
    *range = layout_.GetContentHeight();
    *page = height();
    *pos = layout_.GetVScrollPos();
}

void CThumbListCtrl::GetHScrollInfo(int32_t* range, int32_t* page, int32_t* pos) const {
    *range = layout_.GetContentWidth();
    *page = width();
    *pos = layout_.GetHScrollPos();
}

void CThumbListCtrl::UpdateScrollRange() {
    layout_.UpdateColumns(width());
    layout_.UpdateScrollRange(GetCount(), width(), height());
}

void CThumbListCtrl::ScrollToItem(int32_t index) {
    layout_.ScrollToItem(index, width(), height());
}

void CThumbListCtrl::ScrollByItems(int32_t n) {
    layout_.ScrollByItems(n, width(), height());
    Invalidate();
}

LogFont CThumbListCtrl::GetNormalFont() {
    return LogFont::Of("Verdana", 13, FW_THIN);
}

LogFont CThumbListCtrl::GetBoldFont() {
    return LogFont::Of("Verdana", 13, FW_BOLD);
}

void CThumbListCtrl::OnTimer(int32_t /*id*/) {
    if (TakeRepaintPending()) {
        Invalidate();
    }
}

bool CThumbListCtrl::MarkShown(CThumbItemBase& item, const PixelRect& extent, const PixelRect& client) {
    const bool shown = extent.top < client.bottom && extent.bottom > client.top;
    item.SetVisible(shown);
    return shown;
}

void CThumbListCtrl::OnPaint(CDC& dc) {
    const PixelRect client = GetClientRect();
    CMemDC memory(&dc, client, CopyBack::OnDestroy);
    memory.FillSolidRect(client, kThumbListBackground);
    memory.SelectLogFont(GetBoldFont());
    memory.SetTextColor(0);
    for (int32_t index = 0; index < GetCount(); ++index) {
        CThumbItemBase& item = *GetItem(index);
        const PixelRect cell = layout_.CellRect(index);
        const PixelRect frame = layout_.FrameRect(cell);
        if (MarkShown(item, frame, client)) {
            DrawCell(memory, item, cell);
        }
    }
}

void CThumbListCtrl::DrawCell(CDC& dc, CThumbItemBase& item, const PixelRect& cell) {
    const PixelRect frame = layout_.FrameRect(cell);
    dc.FillSolidRect(frame, kThumbCellBackground);
    item.Draw(dc, cell, kThumbCellBackground);
    DrawCaption(dc, item.GetCaption(), cell);
    if (item.IsSelected()) {
        DrawSelectionFrames(dc, frame);
    }
}

void CThumbListCtrl::DrawCaption(CDC& dc, const std::string& caption, const PixelRect& cell) const {
    dc.SelectLogFont(GetBoldFont());
    dc.SetBkColor(kThumbCellBackground);
    PixelRect area{cell.left + 1, cell.bottom, cell.right - 1, cell.bottom + layout_.captionHeight};
    dc.DrawText(CaptionFirstLine(caption), area, DT_LEFT | DT_SINGLELINE | DT_WORD_ELLIPSIS);
}

void CThumbListCtrl::DrawSelectionFrames(CDC& dc, const PixelRect& frame) {
    for (int32_t inset = 0; inset < 4; ++inset) {
        dc.FrameRect({frame.left + inset, frame.top + inset, frame.right - inset, frame.bottom - inset},
                     kThumbSelectionColor);
    }
}

void CThumbListCtrl::OnLButtonDown(uint32_t flags, PixelPoint point) {
    CThumbItemBase* item = GetItem(layout_.HitTest(point, GetCount()));
    if (item != nullptr && item->IsLoaded()) {
        if (!(multiSelect_ && (flags & (MK_SHIFT | MK_CONTROL)) != 0)) {
            DeselectAll();
        }
        item->Select();
    }
    Invalidate();
}

void CThumbListCtrl::OnSize(int32_t /*width*/, int32_t /*height*/) {
    UpdateScrollRange();
    Invalidate();
}

}  // namespace tarveny
