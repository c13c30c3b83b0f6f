/*
 * Turns the thumbnail list into a column of file names with one chosen row. selectedIndex_ and
 * hotRow_ drive the highlighting and are kept apart from the base class's selection flags. Clicks,
 * arrow keys and Enter all end in ChooseRow, which stores the row and then tells the owner. Drags
 * are taken only from a show list, and only when the owner offers MainMenuServices, which does the
 * actual move.
 */
#include "ui/lists/name_list_ctrl.h"

#include <QDragEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QString>

#include "platform/drawing/text_format.h"
#include "ui/controls/theme.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/lists/list_skin.h"
#include "ui/lists/thumb_item.h"
#include "ui/lists/show_list_ctrl.h"
#include "ui/lists/thumb_image.h"
#include "ui/services/page_services.h"

namespace tarveny {
namespace {

// The bytes run blue, green, red: C9 is 201, C6 is 198 and C1 is 193.
constexpr uint32_t kHighlightedRow = 0xC9C6C1;  // RGB(193,198,201)
constexpr uint32_t kNameColor = 0xC83232;       // RGB(50,50,200)

// Comparing as QString folds the case of letters beyond ASCII too, which a byte-wise comparison
// would miss.
bool SameNameIgnoringCase(const std::string& first, const std::string& second) {
    return QString::fromStdString(first).compare(QString::fromStdString(second), Qt::CaseInsensitive) == 0;
}

}  // namespace

CNameListCtrl::CNameListCtrl(CAppDialog* owner, bool rightClick, int32_t rowWidth, QWidget* parent)
    : CThumbListCtrl(owner, false, parent), rightClick_(rightClick) {
    ThumbCellSizes& layout = MutableCells();
    layout.leftMargin = 10;
    layout.topMargin = 20;
    layout.cellWidth = rowWidth;
    layout.cellHeight = kRowHeight;
    layout.columnGap = 20;
    layout.rowGap = 5;
    layout.singleColumn = true;
    // Qt sends the drag and drop events handled below only to widgets that accept drops.
    setAcceptDrops(true);
}

void CNameListCtrl::AddName(const std::string& path, bool select) {
    InsertItem(std::make_unique<CThumbItem>(path, 0, 0, ThumbReader{}), false, select);
    if (select) {
        // The item was appended, so it is the last one.
        selectedIndex_ = GetCount() - 1;
    }
}

std::string CNameListCtrl::GetSelectedName() const {
    // selectedIndex_ starts at 0 even while the list is empty, hence the null check.
    const CThumbItemBase* item = GetItem(selectedIndex_);
    return item != nullptr ? item->GetCaption() : std::string();
}

// Unlike ChooseRow this does not call the owner, so code can preset a row without setting off a
// choice. The index is stored unchecked and has to be a valid row.
void CNameListCtrl::SelectIndex(int32_t index) {
    SetSelected(index, true);
    selectedIndex_ = index;
    SetCurrentRow(index);
    viewport()->update();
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

std::string CNameListCtrl::GetPathAt(PixelPoint screenPoint) const {
    // HitTest takes viewport coordinates, so the screen point is mapped first.
    const CThumbItemBase* item = GetItem(RowAt(viewport()->mapFromGlobal(QPoint(screenPoint.x, screenPoint.y))));
    return item != nullptr ? item->GetPath() : std::string();
}

void CNameListCtrl::SetHotRowAt(PixelPoint screenPoint, bool on) {
    hotRow_ = on ? RowAt(viewport()->mapFromGlobal(QPoint(screenPoint.x, screenPoint.y))) : -1;
    // repaint() draws at once instead of queueing, so the highlight keeps up with the drag.
    viewport()->repaint();
}

PixelRect CNameListCtrl::CellClip(const PixelRect& client) const {
    return {client.left + 3, client.top + 3, client.right - 3, client.bottom - 3};
}

void CNameListCtrl::PaintBackground(QPainter& painter, const PixelRect& client) {
    DrawListRoundBox(painter, client, 0, kThumbListBackground);
}

void CNameListCtrl::PaintItem(QPainter& painter, CThumbItemBase& item, int32_t index, const PixelRect& row) {
    if (index == selectedIndex_ || index == hotRow_) {
        FillCell(painter, row, kHighlightedRow);
    }
    // DT_NOPREFIX shows an ampersand in a file name as it is instead of underlining the next
    // letter.
    DrawCellText(painter, item.GetCaption(), {row.left + 10, row.top, row.right, row.bottom},
                 {LogFont::Of("Verdana", 15, FW_THIN), kNameColor,
                  DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_WORD_ELLIPSIS | DT_NOPREFIX});
}

// A single click or key reaches the owner through its double-click handler. The row is stored
// first, so the owner already reads the new one from GetSelectedIndex. The list is used again
// after the call, so the owner must not destroy it in the handler.
void CNameListCtrl::ChooseRow(int32_t row) {
    selectedIndex_ = row;
    SetCurrentRow(row);
    if (GetOwner() != nullptr) {
        GetOwner()->OnItemDoubleClicked(GetItem(row));
    }
    viewport()->update();
}

void CNameListCtrl::mousePressEvent(QMouseEvent* event) {
    // Accepted even while input is off, so the press does not pass on to the parent widget.
    event->accept();
    const int32_t row = RowAt(event->position().toPoint());
    if (!inputEnabled_) {
        return;
    }
    if (event->button() == Qt::LeftButton && row >= 0) {
        ChooseRow(row);
    } else if (event->button() == Qt::RightButton && rightClick_) {
        // A right click outside the rows keeps the selected row, but the owner is still told, with
        // row -1.
        selectedIndex_ = row >= 0 ? row : selectedIndex_;
        SetCurrentRow(row);
        viewport()->update();
        if (GetOwner() != nullptr) {
            const QPoint screen = event->globalPosition().toPoint();
            GetOwner()->OnListRightClick(row, screen.x(), screen.y());
        }
    }
}

void CNameListCtrl::OnKeySelect(int32_t index, uint32_t /*keys*/) {
    // Moving onto the row already selected is ignored, so the owner is not told again; Enter on
    // that row does choose it again.
    if (inputEnabled_ && index != selectedIndex_ && GetItem(index) != nullptr) {
        ChooseRow(index);
    }
}

bool CNameListCtrl::OnEnterKey(int32_t index) {
    if (!inputEnabled_ || GetItem(index) == nullptr) {
        return false;
    }
    ChooseRow(index);
    return true;
}

// A show dropped on a folder ---------------------------------------------------------------

MainMenuServices* CNameListCtrl::ShowDropTarget(const QMimeData* data) const {
    // The source must be a show list, and the owner must also implement MainMenuServices. In a
    // dialog without it the second cast gives null and the drag is refused.
    if (!inputEnabled_ || GetOwner() == nullptr || dynamic_cast<CShowListCtrl*>(DragSource(data)) == nullptr) {
        return nullptr;
    }
    return dynamic_cast<MainMenuServices*>(GetOwner());
}

void CNameListCtrl::dragEnterEvent(QDragEnterEvent* event) {
    ShowDropTarget(event->mimeData()) != nullptr ? event->acceptProposedAction() : event->ignore();
}

void CNameListCtrl::dragMoveEvent(QDragMoveEvent* event) {
    MainMenuServices* menu = ShowDropTarget(event->mimeData());
    if (menu == nullptr) {
        event->ignore();
        return;
    }
    const QPoint screen = viewport()->mapToGlobal(event->position().toPoint());
    // Sent before the row test, so the menu also hears of points between rows, where the drop
    // itself is refused.
    menu->HighlightDropFolder(screen.x(), screen.y(), true);
    RowAt(event->position().toPoint()) >= 0 ? event->acceptProposedAction() : event->ignore();
}

void CNameListCtrl::dragLeaveEvent(QDragLeaveEvent* /*event*/) {
    // A drag that leaves brings no drop event, so the hot row has to be cleared here.
    hotRow_ = -1;
    viewport()->update();
}

void CNameListCtrl::dropEvent(QDropEvent* event) {
    MainMenuServices* menu = ShowDropTarget(event->mimeData());
    CThumbListCtrl* shows = DragSource(event->mimeData());
    const std::vector<int32_t> rows = DraggedRows(event->mimeData());
    if (menu == nullptr || rows.empty() || RowAt(event->position().toPoint()) < 0) {
        event->ignore();
        return;
    }
    const QPoint screen = viewport()->mapToGlobal(event->position().toPoint());
    // shows cannot be null here, since a non-null menu means that the source was a show list. Only
    // the first dragged row is moved.
    menu->MoveShowToFolder(screen.x(), screen.y(), shows->GetItem(rows.front()));
    hotRow_ = -1;
    viewport()->update();
    event->acceptProposedAction();
}

}  // namespace tarveny
