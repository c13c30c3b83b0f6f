#include "ui/lists/name_list_ctrl.h"

#include <QString>

#include "platform/drawing/cmem_dc.h"
#include "platform/drawing/text_format.h"
#include "ui/controls/theme.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/lists/name_item.h"

namespace tarveny {
namespace {

constexpr uint32_t kHighlightedRow = 0xC9C6C1;  // RGB(193,198,201)
constexpr uint32_t kNameColor = 0xC83232;       // RGB(50,50,200)
constexpr int32_t kTipTimer = 16;

bool SameNameIgnoringCase(const std::string& first, const std::string& second) {
    return QString::fromStdString(first).compare(QString::fromStdString(second), Qt::CaseInsensitive) == 0;
}

}  // namespace

CNameListCtrl::CNameListCtrl(CAppDialog* owner, bool rightClick, int32_t rowWidth, QWidget* parent)
    : CThumbListCtrl(owner, false, parent), rightClick_(rightClick) {
    ThumbLayout& layout = MutableLayout();
    layout.leftMargin = 10;
    layout.topMargin = 20;
    layout.cellWidth = rowWidth;
    layout.cellHeight = kRowHeight;
    layout.columnGap = 20;
    layout.rowGap = 5;
    layout.singleColumn = true;
}

void CNameListCtrl::AddName(const std::string& path, bool select) {
    CThumbItemBase* item = InsertItem(std::make_unique<CNameItem>(path), false);
    if (select) {
        item->Select();
        selectedIndex_ = GetCount() - 1;
    }
}

std::string CNameListCtrl::GetSelectedName() const {
    const CThumbItemBase* item = GetItem(selectedIndex_);
    return item != nullptr ? item->GetCaption() : std::string();
}

void CNameListCtrl::SelectIndex(int32_t index) {
    if (CThumbItemBase* item = GetItem(index)) {
        item->Select();
    }
    selectedIndex_ = index;
    Invalidate();
}

bool CNameListCtrl::SelectByName(const std::string& name) {
    for (int32_t index = 0; index < GetCount(); ++index) {
        if (SameNameIgnoringCase(GetItem(index)->GetCaption(), name)) {
            SelectIndex(index);
            return true;
        }
    }
    return false;
}

int32_t CNameListCtrl::RowAt(PixelPoint clientPoint) const {
    return Layout().HitTest(clientPoint, GetCount());
}

std::string CNameListCtrl::GetPathAt(PixelPoint screenPoint) const {
    const CThumbItemBase* item = GetItem(RowAt(ScreenToClient(screenPoint)));
    return item != nullptr ? item->GetPath() : std::string();
}

void CNameListCtrl::SetHotRowAt(PixelPoint screenPoint, bool on) {
    hotRow_ = on ? RowAt(ScreenToClient(screenPoint)) : -1;
    repaint();
}

void CNameListCtrl::OnPaint(CDC& dc) {
    const PixelRect client = GetClientRect();
    CMemDC memory(&dc, client, CopyBack::OnDestroy);
    DrawRoundBox(memory, client, 0, kThumbListBackground, true);
    memory.SetClipRect({client.left + 3, client.top + 3, client.right - 3, client.bottom - 3});
    memory.SelectLogFont(LogFont::Of("Verdana", 15, FW_THIN));
    memory.SetBkMode(BackgroundMode::Transparent);
    memory.SetTextColor(kNameColor);
    for (int32_t index = 0; index < GetCount(); ++index) {
        const PixelRect row = Layout().CellRect(index);
        if (index == selectedIndex_ || index == hotRow_) {
            memory.FillSolidRect(row, kHighlightedRow);
        }
        PixelRect text{row.left + 10, row.top, row.right, row.bottom};
        memory.DrawText(GetItem(index)->GetCaption(), text,
                        DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_WORD_ELLIPSIS | DT_NOPREFIX);
    }
    memory.SetBkMode(BackgroundMode::Opaque);
    memory.ClearClip();
}

void CNameListCtrl::OnLButtonDown(uint32_t /*flags*/, PixelPoint point) {
    if (!inputEnabled_) {
        return;
    }
    const int32_t row = RowAt(point);
    if (row >= 0) {
        selectedIndex_ = row;
        if (GetOwner() != nullptr) {
            GetOwner()->OnItemDoubleClicked(GetItem(row));
        }
    }
    Invalidate();
}

void CNameListCtrl::OnRButtonDown(uint32_t /*flags*/, PixelPoint point) {
    if (!inputEnabled_ || !rightClick_) {
        return;
    }
    const int32_t row = RowAt(point);
    if (row >= 0) {
        selectedIndex_ = row;
    }
    Invalidate();
    if (GetOwner() != nullptr) {
        const PixelPoint screen = ClientToScreen(point);
        GetOwner()->OnListRightClick(row, screen.x, screen.y);
    }
}

void CNameListCtrl::OnTimer(int32_t id) {
    if (id == kTipTimer) {
        KillTimer(kTipTimer);
        Invalidate();
    }
    CThumbListCtrl::OnTimer(id);
}

}  // namespace tarveny
