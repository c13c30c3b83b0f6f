/*
 * Shows thumbnail items as a wrapped grid, a single column or a horizontal strip on top of
 * QListView, with its own painting, mouse, key and scroll rules. Item changes arrive as a pair,
 * OnStructureChanging before and OnStructureChanged after, which ThumbListModel turns into Qt's
 * begin and end signals. Cell sizes become view boxes through GridBox and LayoutSpacing; CellRect
 * and HitTest convert back for painting, clicks and page keys. The view paints through
 * ThumbCellDelegate, which calls back into PaintRow. Selection and current row live in Qt's
 * selection model, with anchor_ beside them for Shift runs.
 */
#include "ui/lists/thumb_list_ctrl.h"

#include <QApplication>
#include <QDrag>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/drawing/painter_dc.h"
#include "platform/drawing/text_format.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/lists/list_scroll_bar.h"
#include "ui/lists/thumb_item.h"
#include "ui/mfc/control_factory.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

// A notch of the wheel scrolls this part of a row (three lines a notch: one row).
constexpr int32_t kWheelStepsPerRow = 3;

// The lists alive, for the drops that name their source list.
std::vector<CThumbListCtrl*>& LiveLists() {
    // Function-local, so the vector is built on first use, whatever the order in which static
    // objects are set up.
    static std::vector<CThumbListCtrl*> lists;
    return lists;
}

// Gives key events the same MK_ flags that the mouse handlers receive, so OnKeySelect can test
// Shift and Ctrl just as OnLButtonDown does.
uint32_t KeyFlags(Qt::KeyboardModifiers modifiers) {
    uint32_t flags = 0;
    if (modifiers & Qt::ShiftModifier) {
        flags |= MK_SHIFT;
    }
    if (modifiers & Qt::ControlModifier) {
        flags |= MK_CONTROL;
    }
    return flags;
}

}  // namespace

// Cuts a caption at its first line feed and marks the cut with dots: "Song\r\nArtist" gives
// "Song...". A caption without a line feed comes back unchanged, and one that starts with a line
// feed gives just "...".
std::string CaptionFirstLine(const std::string& caption) {
    const size_t lineFeed = caption.find('\n');
    if (lineFeed == std::string::npos) {
        return caption;
    }
    size_t end = lineFeed;
    // A CR LF pair counts as one line end; without this the carriage return would stay in front of
    // the dots.
    if (end > 0 && caption[end - 1] == '\r') {
        --end;
    }
    return caption.substr(0, end) + "...";
}

CThumbListCtrl::CThumbListCtrl(CAppDialog* owner, bool horizontal, QWidget* parent)
    : QListView(parent != nullptr ? parent : owner),
      owner_(owner),
      horizontal_(horizontal),
      core_(*viewport(), [this](int32_t id) { OnTimer(id); }),
      model_(*this),
      delegate_(*this),
      loads_(*this, *this) {
    // Enter is the list's own (it opens or plays the current item), not the page's.
    SetWantsReturn(*this, true);
    // The view mode comes first: setting it puts movement, flow, wrapping and similar properties
    // that were not set explicitly back to the mode's defaults.
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    // One size for the whole list lets the view lay out without asking the delegate about each
    // item. It holds because ItemBox depends on cells_ alone.
    setUniformItemSizes(true);
    ApplyCellSizes();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view must not start drags or take drops by itself; DragRows starts them on request.
    setDragEnabled(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    // Per-pixel scrolling makes the bar values pixel offsets, which CellRect users,
    // updateGeometries and ScrollToItem count on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Off unless the page gives the list its skinned bar (PlaceSkinScrollBar).
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // Moves are wanted without a pressed button too, so that OnMouseMove can follow the pointer.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    // Qt no longer clears the viewport before painting, so PaintBackground has to cover whatever
    // the cells leave open.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setModel(&model_);
    setItemDelegate(&delegate_);
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        // Scrolling brings other rows into view, and their pictures may still have to be loaded.
        connect(bar, &QScrollBar::valueChanged, this, [this] { loads_.Schedule(); });
    }
    LiveLists().push_back(this);
}

// The order matters. The list leaves LiveLists first, so a drop can no longer find it; destroying_
// then silences the structure hooks and SelectRows; the loads are cancelled while their items
// still exist; and the view lets go of model_ before the items go.
CThumbListCtrl::~CThumbListCtrl() {
    std::erase(LiveLists(), this);
    destroying_ = true;
    loads_.CancelAll();
    setModel(nullptr);
    RemoveAll();
}

void CThumbListCtrl::StartTimer() {
    loads_.Start();
}

CThumbItemBase* CThumbListCtrl::AddItem(const std::string& path, bool atFront, bool select) {
    return InsertItem(std::make_unique<CThumbItem>(path, 125, 105), atFront, select);
}

// The row to select is worked out after the insertion, when GetCount already includes the new
// item: appending to 4 items makes the count 5 and selects row 4. The selection is added to what
// is selected already, not put in its place.
CThumbItemBase* CThumbListCtrl::InsertItem(std::unique_ptr<CThumbItemBase> item, bool atFront, bool select) {
    CThumbItemBase* added = InsertItem(std::move(item), atFront);
    if (select) {
        SetSelected(atFront ? 0 : GetCount() - 1, true);
    }
    return added;
}

// Updates and the model ---------------------------------------------------------------------

void CThumbListCtrl::BeginUpdate(bool /*lock*/) {
    ++updateDepth_;
}

// Updates nest, and the layout work waits for the outermost end: after two BeginUpdate calls the
// first EndUpdate only lowers the depth to 1. The depth stops at 0, so a surplus call does not
// leave it negative; it just lays the list out once more.
void CThumbListCtrl::EndUpdate(bool /*unlock*/) {
    updateDepth_ = std::max(0, updateDepth_ - 1);
    if (updateDepth_ == 0) {
        // The cells are placed before the scroll range is set, since the range is measured from
        // the last item's box.
        RelayoutCells();
        loads_.Schedule();
        UpdateScrollRange();
    }
}

// Runs while the items are still in their old places. For a removal the loop below reads the items
// about to go, so it has to come before they are taken out.
void CThumbListCtrl::OnStructureChanging(const ThumbItemsChange& change) {
    if (destroying_) {
        return;
    }
    rowsKnown_ = false;
    if (change.kind == ThumbItemsChange::Kind::Remove) {
        for (int32_t row = change.first; row <= change.last; ++row) {
            // A pending load must not come back to an item that has been removed.
            loads_.Forget(*GetItem(row));
        }
        // A single-selection view would select the row after a removed current one.
        if (CurrentRow() >= change.first && CurrentRow() <= change.last) {
            selectionModel()->clearCurrentIndex();
        }
    }
    model_.BeginChange(change);
}

// Closes the change that OnStructureChanging opened, with the same description of it. Inside a
// BeginUpdate block the model is still told at once; only the layout and the loads wait for
// EndUpdate.
void CThumbListCtrl::OnStructureChanged(const ThumbItemsChange& change) {
    if (destroying_) {
        return;
    }
    // Reset a second time because a RowOf call made during the change could have filled the map
    // with the old order.
    rowsKnown_ = false;
    model_.EndChange(change);
    if (updateDepth_ == 0) {
        RelayoutCells();
        loads_.Schedule();
    }
}

// Finds an item's row through a map that is rebuilt on the first question after a structure
// change. A run of lookups between changes thus costs one pass over the items instead of one pass
// each. An item that is not in the list gives -1.
int32_t CThumbListCtrl::RowOf(const CThumbItemBase& item) const {
    if (!rowsKnown_) {
        rows_.clear();
        for (int32_t index = 0; index < GetCount(); ++index) {
            rows_[GetItem(index)] = index;
        }
        rowsKnown_ = true;
    }
    const auto found = rows_.find(&item);
    return found == rows_.end() ? -1 : found->second;
}

// An item whose picture is missing or stale also asks for a load; the repaint happens either way,
// so a new caption shows at once.
void CThumbListCtrl::OnItemChanged(CThumbItemBase& item) {
    if (!item.IsLoaded() || item.IsStale()) {
        loads_.Schedule();
    }
    viewport()->update();
}

void CThumbListCtrl::OnItemLoaded(CThumbItemBase& item) {
    const int32_t row = RowOf(item);
    // The item may have no row here, and then there is nothing to repaint.
    if (row >= 0) {
        model_.RowChanged(row);
    }
}

// The selection ----------------------------------------------------------------------------

bool CThumbListCtrl::IsSelected(int32_t index) const {
    return index >= 0 && index < GetCount() && selectionModel()->isSelected(model_.index(index));
}

// The common path for the selection changes by row. A bad range is dropped whole, not trimmed:
// SelectAll on an empty list asks for 0 to -1 and returns here. When rows are selected, the first
// becomes the anchor, so callers that want another anchor must set it again afterwards.
// Deselecting leaves the anchor alone.
void CThumbListCtrl::SelectRows(int32_t first, int32_t last, QItemSelectionModel::SelectionFlags how) {
    if (destroying_ || first < 0 || last >= GetCount() || first > last) {
        return;
    }
    selectionModel()->select(QItemSelection(model_.index(first), model_.index(last)), how);
    if (how & QItemSelectionModel::Select) {
        // ClearAndSelect contains the Select bit, so it moves the anchor too.
        anchor_ = model_.index(first);
        // The keys go on from a selected item.
        if (!currentIndex().isValid()) {
            SetCurrentRow(first);
        }
    }
}

// Adds or takes away one row and leaves the others as they are, in single-selection mode too,
// because the selection model does not enforce the view's mode. SelectOnly is the call that
// replaces the selection.
void CThumbListCtrl::SetSelected(int32_t index, bool selected) {
    SelectRows(index, index, selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

// Returns the row it selected. A null item, or one that is not in this list, clears the selection
// and gives -1.
int32_t CThumbListCtrl::SelectOnly(const CThumbItemBase* item) {
    const int32_t index = item != nullptr ? RowOf(*item) : -1;
    if (index < 0) {
        DeselectAll();
    } else {
        SelectRows(index, index, QItemSelectionModel::ClearAndSelect);
    }
    return index;
}

void CThumbListCtrl::DeselectAll() {
    selectionModel()->clearSelection();
}

void CThumbListCtrl::SelectAll() {
    SelectRows(0, GetCount() - 1, QItemSelectionModel::Select);
}

// Adds the run between two items, in either order, to the selection. If one end is missing the run
// goes from the other to the last row: with 10 items, row 4 and a null select 4 to 9. If both are
// missing the range becomes -1 to -1, which SelectRows rejects.
void CThumbListCtrl::SelectRange(const CThumbItemBase* first, const CThumbItemBase* second) {
    int32_t from = first != nullptr ? RowOf(*first) : -1;
    int32_t to = second != nullptr ? RowOf(*second) : -1;
    if (from < 0 || to < 0) {
        from = std::max(from, to);
        to = from < 0 ? -1 : GetCount() - 1;
    }
    // SelectRows moves the anchor to the top of the run, so the old one is kept and put back.
    // Being persistent, it follows its item if rows move.
    const QPersistentModelIndex anchor = anchor_;
    SelectRows(std::min(from, to), std::max(from, to), QItemSelectionModel::Select);
    anchor_ = anchor;
}

// Keeps an anchor that still stands on a selected row; otherwise takes the first selected row, or
// none if nothing is selected.
void CThumbListCtrl::NormalizeAnchor() {
    if (!anchor_.isValid() || !selectionModel()->isSelected(anchor_)) {
        const int32_t first = GetFirstSelectedIndex();
        anchor_ = first >= 0 ? QPersistentModelIndex(model_.index(first)) : QPersistentModelIndex();
    }
}

// The selection is stored as ranges of rows in a single column, so the heights add up to the
// number of selected items.
int32_t CThumbListCtrl::GetSelectedCount() const {
    int32_t count = 0;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        count += range.height();
    }
    return count;
}

int32_t CThumbListCtrl::GetFirstSelectedIndex() const {
    int32_t first = -1;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        // The ranges are not kept in row order, so the smallest top has to be searched for.
        first = first < 0 ? range.top() : std::min(first, range.top());
    }
    return first;
}

void CThumbListCtrl::RemoveSelected() {
    // Goes from the end so that a removal does not shift the rows still to be checked: with 2 and
    // 5 selected, row 5 goes first and row 2 is still row 2.
    for (int32_t index = GetCount() - 1; index >= 0; --index) {
        if (IsSelected(index)) {
            RemoveAt(index);
        }
    }
}

// Layout and scrolling ----------------------------------------------------------------------

QSize CThumbListCtrl::GridBox() const {
    return {cells_.cellWidth + cells_.columnGap, cells_.cellHeight + cells_.rowGap};
}

// The view places boxes of (cell + gap - spacing) a spacing apart, starting a spacing in, and
// starts a new row when the next box and a spacing would pass the right edge. This spacing
// makes that the rule of the cells: a row holds (width - 2 × margin + 20) / (cell + gap)
// of them, whatever the gap (a margin under 11 gives a negative spacing, which the view
// adds as it is).
int CThumbListCtrl::LayoutSpacing() const {
    // With a left margin of 12 this is 3, and with a margin of 10 it is -1.
    return 2 * cells_.leftMargin - 20 - 1;
}

// The view adds the spacing between boxes itself, so it is taken off here and the distance from
// box to box comes out as GridBox. With a cell of 125, a gap of 5 and a spacing of 3, boxes 127
// wide start 130 apart.
QSize CThumbListCtrl::ItemBox() const {
    return GridBox() - QSize(LayoutSpacing(), LayoutSpacing());
}

// The first box starts one spacing in, so this offset puts the first cell exactly on the margins:
// with a margin of 12 and a spacing of 3, box at 3 plus offset 9 gives 12. It is the same for each
// box.
QPoint CThumbListCtrl::CellOffset() const {
    return {cells_.leftMargin - LayoutSpacing(), cells_.topMargin - LayoutSpacing()};
}

// The layout is scheduled before the caller has written anything through the reference. That works
// because it runs later, from the event loop, and reads the sizes as they are then.
ThumbCellSizes& CThumbListCtrl::MutableCells() {
    scheduleDelayedItemsLayout();
    return cells_;
}

void CThumbListCtrl::ApplyCellSizes() {
    // Each setter lays the items out again later: only changes are passed on.
    const Flow flow = cells_.singleColumn ? TopToBottom : LeftToRight;
    // Lines break only in the plain grid; a horizontal strip and a single column each stay one
    // run.
    const bool wrapping = !horizontal_ && !cells_.singleColumn;
    if (this->flow() != flow) {
        setFlow(flow);
    }
    if (isWrapping() != wrapping) {
        setWrapping(wrapping);
    }
    if (spacing() != LayoutSpacing()) {
        setSpacing(LayoutSpacing());
    }
}

// Lays out at once instead of waiting for the event loop, so positions read right after this call
// are the new ones.
void CThumbListCtrl::RelayoutCells() {
    doItemsLayout();
    viewport()->update();
}

void CThumbListCtrl::doItemsLayout() {
    // The view's flow, wrapping and spacing have to match cells_ before the base class places the
    // boxes with them.
    ApplyCellSizes();
    QListView::doItemsLayout();
}

// Replaces the ranges that the base class has just set. The last box is measured in viewport
// coordinates, so the scroll value is added to get the content's length: a bottom edge at 500 with
// the bar at 300 means 800 pixels of boxes. Two margins are added on top. An empty list gives a
// range of 0 to 0.
void CThumbListCtrl::updateGeometries() {
    QListView::updateGeometries();
    const QSize box = GridBox();
    const QModelIndex last = model_.index(model_.rowCount() - 1);
    const QRect lastBox = last.isValid() ? QListView::visualRect(last) : QRect();
    // The list scrolls along one axis only.
    if (horizontal_) {
        const int content = lastBox.isValid() ? lastBox.right() + 1 + horizontalScrollBar()->value() : 0;
        horizontalScrollBar()->setRange(0, std::max(0, content + 2 * cells_.leftMargin - viewport()->width()));
        // At least 1, so that very small cells still leave the bar a step to move by.
        horizontalScrollBar()->setSingleStep(std::max(1, box.width() / kWheelStepsPerRow));
        verticalScrollBar()->setRange(0, 0);
    } else {
        const int content = lastBox.isValid() ? lastBox.bottom() + 1 + verticalScrollBar()->value() : 0;
        verticalScrollBar()->setRange(0, std::max(0, content + 2 * cells_.topMargin - viewport()->height()));
        verticalScrollBar()->setSingleStep(std::max(1, box.height() / kWheelStepsPerRow));
        horizontalScrollBar()->setRange(0, 0);
    }
}

// Gives the cell in viewport coordinates, so it moves as the list scrolls. A row that does not
// exist gives an empty rectangle, which callers test for.
PixelRect CThumbListCtrl::CellRect(int32_t index) const {
    const QModelIndex at = model_.index(index);
    // The base version is named on purpose: the override below returns the box united with the
    // cell's extent, and its corner would no longer be the box's corner.
    const QRect box = at.isValid() ? QListView::visualRect(at) : QRect();
    if (!box.isValid()) {
        return {};
    }
    const QPoint cell = box.topLeft() + CellOffset();
    return PixelRect::FromSize(cell.x(), cell.y(), cells_.cellWidth, cells_.cellHeight);
}

// The view uses this rectangle to decide what to repaint and what is in sight, so it has to take
// in the parts of a cell drawn outside its box.
QRect CThumbListCtrl::visualRect(const QModelIndex& index) const {
    const QRect box = QListView::visualRect(index);
    if (!box.isValid()) {
        return box;
    }
    const PixelRect extent = ExtentRect(index.row());
    return box.united(QRect(extent.left, extent.top, extent.Width(), extent.Height()));
}

// Returns the row whose cell holds the point, or -1 for gaps and margins. Caption space below the
// cell does not count, since CellRect stops at the cell's bottom.
int32_t CThumbListCtrl::HitTest(PixelPoint point) const {
    // Where the point lies against the boxes: a cell starts at its box's corner there. It
    // may reach into the spacing after its box, so the box a spacing back is asked too.
    const QPoint corner = QPoint(point.x, point.y) - CellOffset();
    const int back = std::max(0, LayoutSpacing());
    // With a cell of 125, no gap and a spacing of 3, a box is only 122 wide, so the cell's last 3
    // pixels lie past it. A step back of 3 lands in the right box; the combinations cover the
    // right edge, the bottom edge and the corner.
    for (const QPoint step : {QPoint(0, 0), QPoint(back, 0), QPoint(0, back), QPoint(back, back)}) {
        const QModelIndex at = indexAt(corner - step);
        // A box can be hit where its cell is not, so the cell itself has the last word.
        if (at.isValid() && CellRect(at.row()).Contains(point)) {
            return at.row();
        }
    }
    return -1;
}

int32_t CThumbListCtrl::GetVScrollPos() const {
    return verticalScrollBar()->value();
}

int32_t CThumbListCtrl::GetHScrollPos() const {
    return horizontalScrollBar()->value();
}

// A pending layout is carried out first; otherwise the range would be measured from the last box's
// old position.
void CThumbListCtrl::UpdateScrollRange() {
    executeDelayedItemsLayout();
    updateGeometries();
}

void CThumbListCtrl::SetVScrollPos(int32_t y) {
    verticalScrollBar()->setValue(y);
}

void CThumbListCtrl::SetHScrollPos(int32_t x) {
    horizontalScrollBar()->setValue(x);
}

// The range is the full scrolled length, not the bar's maximum: a maximum of 600 with a viewport
// 400 high gives a range of 1000 and a page of 400.
void CThumbListCtrl::GetVScrollInfo(int32_t* range, int32_t* page, int32_t* pos) const {
    *page = viewport()->height();
    *range = verticalScrollBar()->maximum() + *page;
    *pos = verticalScrollBar()->value();
}

void CThumbListCtrl::ScrollToItem(int32_t index) {
    // The item's cell comes 20 pixels from the top (left) edge.
    const PixelRect cell = CellRect(index);
    if (cell.IsEmpty()) {
        return;
    }
    // The cell's position is relative to the viewport, so the current scroll value is added: with
    // the bar at 100 and the cell at 250 the new value is 330, which leaves the cell at 20. The
    // bar clamps values outside its range.
    horizontal_ ? SetHScrollPos(GetHScrollPos() + cell.left - 20) : SetVScrollPos(GetVScrollPos() + cell.top - 20);
}

// Moves by whole grid steps along the list's axis, backwards for a negative n. In a wrapped grid n
// therefore counts rows of cells, not items.
void CThumbListCtrl::ScrollByItems(int32_t n) {
    const QSize box = GridBox();
    horizontal_ ? SetHScrollPos(GetHScrollPos() + n * box.width()) : SetVScrollPos(GetVScrollPos() + n * box.height());
}

// The flag is kept beside the view's mode because this class's own mouse and key handlers decide
// by it.
void CThumbListCtrl::SetMultiSelect(bool multiSelect) {
    multiSelect_ = multiSelect;
    setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

// Gives the first and last row that touch the viewport, both included. When nothing is visible the
// last is below the first, so a loop from one to the other does nothing. Each call tests all the
// items.
std::pair<int32_t, int32_t> CThumbListCtrl::VisibleRows() const {
    if (!isVisible() || viewport()->width() <= 0 || viewport()->height() <= 0) {
        return {0, -1};
    }
    const QRect client = viewport()->rect();
    int32_t first = -1;
    int32_t last = -2;
    for (int32_t index = 0; index < GetCount(); ++index) {
        if (visualRect(model_.index(index)).intersects(client)) {
            first = first < 0 ? index : first;
            last = index;
        }
    }
    return {first < 0 ? 0 : first, last};
}

double CThumbListCtrl::LoadPixelRatio() const {
    return viewport()->devicePixelRatioF();
}

LogFont CThumbListCtrl::GetNormalFont() {
    return LogFont::Of("Verdana", 13, FW_THIN);
}

LogFont CThumbListCtrl::GetBoldFont() {
    return LogFont::Of("Verdana", 13, FW_BOLD);
}

// The window protocol ----------------------------------------------------------------------

void CThumbListCtrl::DeliverTimer(int32_t id) {
    if (core_.HasTimer(id)) {
        core_.Tick(id);
    }
}

void CThumbListCtrl::Invalidate() {
    viewport()->update();
}

PixelRect CThumbListCtrl::GetClientRect() const {
    return {0, 0, viewport()->width(), viewport()->height()};
}

// Client coordinates are those of the viewport, not of the outer widget, in line with the mouse
// points and CellRect.
PixelPoint CThumbListCtrl::ClientToScreen(PixelPoint point) const {
    const QPoint screen = viewport()->mapToGlobal(QPoint(point.x, point.y));
    return {screen.x(), screen.y()};
}

PixelPoint CThumbListCtrl::ScreenToClient(PixelPoint point) const {
    const QPoint client = viewport()->mapFromGlobal(QPoint(point.x, point.y));
    return {client.x(), client.y()};
}

// Painting ----------------------------------------------------------------------------------

void CThumbListCtrl::paintEvent(QPaintEvent* event) {
    // Paints in three layers: the background, the cells through the view and its delegate, then
    // the overlay on top.
    const PixelRect client = GetClientRect();
    {
        // This painter lives in a block of its own: the base class opens another on the viewport,
        // and a paint device takes only one active painter at a time.
        QPainter painter(viewport());
        PaintBackground(painter, client);
    }
    // Cells draw beyond their grid boxes: the view draws the boxes next to the exposed area
    // too, the painter clipped to that area.
    const QSize box = GridBox() + QSize(std::abs(LayoutSpacing()), std::abs(LayoutSpacing()));
    QPaintEvent around(event->rect().adjusted(-box.width(), -box.height(), box.width(), box.height()));
    QListView::paintEvent(&around);
    QPainter painter(viewport());
    PaintOverlay(painter, client);
}

// By default the cells may paint on the whole client area.
PixelRect CThumbListCtrl::CellClip(const PixelRect& client) const {
    return client;
}

// Draws one row for the delegate. The position comes from CellRect, not from the view's option
// rectangle, which describes the box and not the cell.
void CThumbListCtrl::PaintRow(QPainter& painter, int32_t index) {
    CThumbItemBase* item = GetItem(index);
    if (item == nullptr) {
        return;
    }
    const PixelRect cell = CellRect(index);
    const PixelRect clip = CellClip(GetClientRect());
    // The view uses one painter for the whole pass, so the clip, pen and brush set here have to be
    // undone for the next row.
    painter.save();
    // Intersecting keeps the clip to the exposed area that is already in force.
    painter.setClipRect(QRect(clip.left, clip.top, clip.Width(), clip.Height()), Qt::IntersectClip);
    PaintItem(painter, *item, index, cell);
    // The focus frame marks the current row, which need not be selected: Ctrl with an arrow key
    // moves one without the other.
    if (hasFocus() && index == CurrentRow()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        const PixelRect extent = ExtentOfCell(cell);
        focus.rect = QRect(extent.left, extent.top, extent.Width(), extent.Height()).adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    painter.restore();
}

void CThumbListCtrl::PaintBackground(QPainter& painter, const PixelRect& client) {
    FillCell(painter, client, kThumbListBackground);
}

// Paints from back to front, so that the selection frame lies over both the picture and the
// caption.
void CThumbListCtrl::PaintItem(QPainter& painter, CThumbItemBase& item, int32_t index, const PixelRect& cell) {
    const PixelRect frame = CThumbListCtrl::ExtentOfCell(cell);
    FillCell(painter, frame, kThumbCellBackground);
    item.Draw(painter, cell, kThumbCellBackground);
    DrawCaption(painter, item.GetCaption(), cell);
    if (IsSelected(index)) {
        // Four nested outlines make a border 4 pixels thick, growing inwards. An outline reaches
        // one pixel past the width given, hence the -1: for a frame 127 wide the outer one is
        // passed 126 and ends on the last column, and the innermost is passed 120 and ends 3
        // columns before it.
        for (int32_t inset = 0; inset < 4; ++inset) {
            painter.setPen(ColorOfValue(kThumbSelectionColor));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(frame.left + inset, frame.top + inset, frame.Width() - 2 * inset - 1,
                             frame.Height() - 2 * inset - 1);
        }
    }
}

void CThumbListCtrl::DrawCaption(QPainter& painter, const std::string& caption, const PixelRect& cell) const {
    PainterDC dc(&painter);
    dc.SelectLogFont(GetBoldFont());
    dc.SetBkColor(kThumbCellBackground);
    // The caption starts where the cell ends and so lies below it. That is why painting works with
    // the cell's extent rather than the cell.
    PixelRect area{cell.left + 1, cell.bottom, cell.right - 1, cell.bottom + cells_.captionHeight};
    dc.DrawText(CaptionFirstLine(caption), area, DT_LEFT | DT_SINGLELINE | DT_WORD_ELLIPSIS);
}

// The mouse --------------------------------------------------------------------------------

void CThumbListCtrl::OnLButtonDown(uint32_t flags, PixelPoint point) {
    const int32_t index = HitTest(point);
    CThumbItemBase* item = GetItem(index);
    if (item != nullptr && item->IsLoaded()) {
        // Shift and Ctrl only add: the Qt way (a run, a toggle) is not this list's.
        if (multiSelect_ && (flags & (MK_SHIFT | MK_CONTROL)) != 0) {
            SetSelected(index, true);
        } else {
            SelectOnly(item);
        }
        // Set after the selection; SetCurrentRow changes no selection, so the choice made above
        // stands.
        SetCurrentRow(index);
    }
    Invalidate();
}

// The base handler is not called, so the view's own selecting and dragging stay out of play and
// OnLButtonDown alone decides. The event is accepted for other buttons too and does not reach the
// parent.
void CThumbListCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        OnLButtonDown(WindowCore::MouseFlags(*event), WindowCore::PointOf(*event));
    } else if (event->button() == Qt::RightButton) {
        OnRButtonDown(WindowCore::MouseFlags(*event), WindowCore::PointOf(*event));
    }
    event->accept();
}

void CThumbListCtrl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        OnLButtonUp(WindowCore::MouseFlags(*event), WindowCore::PointOf(*event));
    } else if (event->button() == Qt::RightButton) {
        OnRButtonUp(WindowCore::MouseFlags(*event), WindowCore::PointOf(*event));
    }
    event->accept();
}

// A double click is only a double click: the press handler does not run again.
void CThumbListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        OnLButtonDblClk(WindowCore::MouseFlags(*event), WindowCore::PointOf(*event));
    }
    event->accept();
}

void CThumbListCtrl::mouseMoveEvent(QMouseEvent* event) {
    OnMouseMove(WindowCore::MouseFlags(*event), WindowCore::PointOf(*event));
    event->accept();
}

bool CThumbListCtrl::viewportEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::Leave:
            // Only told to the list here; the event still goes on to the base class below.
            OnMouseLeave();
            break;
        case QEvent::ToolTip: {
            const auto* help = static_cast<QHelpEvent*>(event);
            PixelRect zone;
            const std::string tip = TipAt({help->pos().x(), help->pos().y()}, &zone);
            if (tip.empty()) {
                QToolTip::hideText();
            } else {
                // The zone is in viewport coordinates, like the widget passed with it. Qt hides
                // the tip once the pointer leaves that rectangle.
                QToolTip::showText(help->globalPos(), QString::fromStdString(tip), viewport(),
                                   QRect(zone.left, zone.top, zone.Width(), zone.Height()));
            }
            return true;
        }
        default:
            break;
    }
    return QListView::viewportEvent(event);
}

void CThumbListCtrl::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    // A larger viewport can uncover rows whose pictures have not been loaded.
    loads_.Schedule();
}

// The wheel --------------------------------------------------------------------------------

void CThumbListCtrl::wheelEvent(QWheelEvent* event) {
    // The bar is that of the list's own axis, so a horizontal strip is scrolled by the wheel along
    // its length.
    QScrollBar& bar = horizontal_ ? *horizontalScrollBar() : *verticalScrollBar();
    ScrollByWheel(bar, *event, wheelRemainder_);
    event->accept();
}

// Keys -------------------------------------------------------------------------------------

int32_t CThumbListCtrl::CurrentRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() && current.row() < GetCount() ? current.row() : -1;
}

void CThumbListCtrl::SetCurrentRow(int32_t index) {
    if (selectionModel() != nullptr && index >= 0 && index < model_.rowCount()) {
        // NoUpdate moves the current row without touching the selection; callers choose the
        // selection on their own.
        selectionModel()->setCurrentIndex(model_.index(index), QItemSelectionModel::NoUpdate);
    }
}

// Handles the whole key itself. Movement keys become a cursor action: the current row moves, is
// scrolled into view, and OnKeySelect then settles the selection. Enter and Delete go to their
// hooks with the current row, which is -1 if there is none, and the hook's answer decides whether
// the event is accepted. Other keys are ignored, so the parent gets them.
void CThumbListCtrl::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll)) {
        event->setAccepted(OnSelectAllKey());
        return;
    }
    std::optional<CursorAction> action;
    switch (event->key()) {
        case Qt::Key_Left:
            action = MoveLeft;
            break;
        case Qt::Key_Right:
            action = MoveRight;
            break;
        case Qt::Key_Up:
            action = MoveUp;
            break;
        case Qt::Key_Down:
            action = MoveDown;
            break;
        case Qt::Key_Home:
            action = MoveHome;
            break;
        case Qt::Key_End:
            action = MoveEnd;
            break;
        case Qt::Key_PageUp:
            action = MovePageUp;
            break;
        case Qt::Key_PageDown:
            action = MovePageDown;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->setAccepted(OnEnterKey(CurrentRow()));
            return;
        case Qt::Key_Delete:
            event->setAccepted(OnDeleteKey(CurrentRow()));
            return;
        default:
            event->ignore();
            return;
    }
    if (GetCount() == 0) {
        event->ignore();
        return;
    }
    // The cursor moves by where items lie on screen, so a layout still waiting has to be done
    // first.
    executeDelayedItemsLayout();
    if (CurrentRow() < 0) {
        // Without a current row the move starts from the first selected item, or from row 0. The
        // key still moves from there: in a single column with nothing selected, Down arrives at
        // row 1.
        SetCurrentRow(std::max(0, GetFirstSelectedIndex()));
    }
    const QModelIndex next = moveCursor(*action, event->modifiers());
    if (next.isValid()) {
        SetCurrentRow(next.row());
        scrollTo(next);
        OnKeySelect(next.row(), KeyFlags(event->modifiers()));
    }
    event->accept();
}

// Adds two rules to the view's own movement: in a horizontal strip Up and Down act as Left and
// Right, and the page keys go by whole cells.
QModelIndex CThumbListCtrl::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    if (horizontal_ && (action == MoveUp || action == MoveDown)) {
        action = action == MoveUp ? MoveLeft : MoveRight;
    }
    if ((action != MovePageUp && action != MovePageDown) || !current.isValid()) {
        return QListView::moveCursor(action, modifiers);
    }
    // A page is as many whole boxes as the view shows along the list's axis, at least one.
    const QSize box = GridBox();
    const int pitch = horizontal_ ? box.width() : box.height();
    const int shown = horizontal_ ? viewport()->width() : viewport()->height();
    // A viewport 600 high with a pitch of 130 shows 4 whole boxes, so a page is 520 pixels. The
    // inner maximum avoids dividing by zero, the outer one gives at least one box.
    const int step = (action == MovePageDown ? 1 : -1) * std::max(1, shown / std::max(1, pitch)) * pitch;
    const PixelRect cell = CellRect(current.row());
    // One pixel inside the cell, so that a whole number of pitches away the point falls inside
    // another cell of the same column or strip.
    const PixelPoint from{cell.left + 1, cell.top + 1};
    const int32_t target = HitTest(horizontal_ ? PixelPoint{from.x + step, from.y} : PixelPoint{from.x, from.y + step});
    if (target >= 0) {
        return model_.index(target);
    }
    // No cell there, as past either end or below a short last row: the cursor goes to the last or
    // the first item.
    return QListView::moveCursor(action == MovePageDown ? MoveEnd : MoveHome, modifiers);
}

void CThumbListCtrl::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // Along the list's axis, to the pixel: the view's own steps count its spacing in around
    // the item.
    const QRect shown = visualRect(index);
    if (!shown.isValid()) {
        return;
    }
    QScrollBar& bar = horizontal_ ? *horizontalScrollBar() : *verticalScrollBar();
    const int start = horizontal_ ? shown.left() : shown.top();
    const int end = (horizontal_ ? shown.right() : shown.bottom()) + 1;
    const int length = horizontal_ ? viewport()->width() : viewport()->height();
    int move = 0;
    switch (hint) {
        case PositionAtTop:
            move = start;
            break;
        case PositionAtBottom:
            move = end - length;
            break;
        case PositionAtCenter:
            move = (start + end - length) / 2;
            break;
        default:
            // Moves as little as needed. With 400 pixels shown, an item from 350 to 480 moves the
            // list by 80. One longer than the view, say 50 to 500, is lined up by its start, since
            // the smaller of 50 and 100 is taken.
            move = start < 0 ? start : end > length ? std::min(start, end - length) : 0;
            break;
    }
    bar.setValue(bar.value() + move);
}

// Settles the selection after a key has moved the current row. In a multi-select list Ctrl leaves
// the selection alone, and wins over Shift as it is tested first; Shift selects the run from the
// anchor. Otherwise the new row becomes the only one selected.
void CThumbListCtrl::OnKeySelect(int32_t index, uint32_t keys) {
    CThumbItemBase* item = GetItem(index);
    if (item == nullptr) {
        return;
    }
    if (multiSelect_ && (keys & MK_CONTROL) != 0) {
        return;
    }
    if (multiSelect_ && (keys & MK_SHIFT) != 0) {
        const int32_t anchor = GetAnchorIndex() >= 0 ? GetAnchorIndex() : index;
        SelectRows(std::min(anchor, index), std::max(anchor, index), QItemSelectionModel::ClearAndSelect);
        // SelectRows has put the anchor on the top row of the run. Going up from 5 to 3 selects 3
        // to 5 but would leave the anchor at 3; with 5 restored, going down to 4 next selects 4 to
        // 5.
        anchor_ = model_.index(anchor);
        return;
    }
    SelectOnly(item);
}

// False in a single-select list leaves the key unaccepted, so it can go on to the parent.
bool CThumbListCtrl::OnSelectAllKey() {
    if (!multiSelect_) {
        return false;
    }
    SelectAll();
    // On an empty list SelectAll does nothing, and this drops an anchor that no longer stands on a
    // selected row.
    NormalizeAnchor();
    return true;
}

// Drags ------------------------------------------------------------------------------------

void CThumbListCtrl::startDrag(Qt::DropActions /*supportedActions*/) {
    // The derived lists start their drags themselves (DragRows).
}

// The caller owns the data returned until it hands it on; DragRows gives it to its QDrag.
QMimeData* CThumbListCtrl::MakeRowsData(const std::vector<int32_t>& rows) const {
    QModelIndexList indexes;
    for (int32_t row : rows) {
        indexes.push_back(model_.index(row));
    }
    return model_.mimeData(indexes);
}

// Returns once the drop or the cancelling has happened, with the action that was carried out.
// Events are handled in the meantime, so the list may have changed by then and row numbers taken
// before the call may be out of date.
Qt::DropAction CThumbListCtrl::DragRows(const std::vector<int32_t>& rows, const QImage& picture) {
    auto* drag = new QDrag(this);
    drag->setMimeData(MakeRowsData(rows));
    if (!picture.isNull()) {
        QPixmap pixmap = QPixmap::fromImage(picture);
        // Keeps the picture's pixel ratio, so that on a scaled screen it appears at its intended
        // size.
        pixmap.setDevicePixelRatio(picture.devicePixelRatio());
        drag->setPixmap(pixmap);
        drag->setHotSpot(QPoint(20, 20));
    }
    return drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

// Reads back the text that ThumbListModel::mimeData writes: "7f00a0\n3\n7" gives rows 3 and 7. The
// numbers are returned as sent, without a check against a list's count. Null data or another
// format gives no rows.
std::vector<int32_t> CThumbListCtrl::DraggedRows(const QMimeData* data) {
    std::vector<int32_t> rows;
    if (data == nullptr || !data->hasFormat(kThumbRowsMimeType)) {
        return rows;
    }
    const QList<QByteArray> lines = data->data(kThumbRowsMimeType).split('\n');
    for (qsizetype line = 1; line < lines.size(); ++line) {
        bool number = false;
        const int row = lines[line].toInt(&number);
        if (number) {
            rows.push_back(row);
        }
    }
    return rows;
}

// Finds the list that a drag came from, or null if the data is of another kind or that list has
// been destroyed since.
CThumbListCtrl* CThumbListCtrl::DragSource(const QMimeData* data) {
    if (data == nullptr || !data->hasFormat(kThumbRowsMimeType)) {
        return nullptr;
    }
    bool number = false;
    const quintptr key = data->data(kThumbRowsMimeType).split('\n').value(0).toULongLong(&number, 16);
    if (!number) {
        return nullptr;
    }
    // The number is only compared with the addresses of living lists and is not itself turned into
    // a pointer to use.
    const auto found = std::find_if(LiveLists().begin(), LiveLists().end(),
                                    [key](const CThumbListCtrl* list) { return reinterpret_cast<quintptr>(list) == key; });
    return found == LiveLists().end() ? nullptr : *found;
}

// The model and the delegate --------------------------------------------------------------

int ThumbListModel::rowCount(const QModelIndex& parent) const {
    // Items have no children: only the root, which is the invalid parent, has rows.
    return parent.isValid() ? 0 : list_.GetCount();
}

// Only the caption is given out as text. The look of a cell does not come from here, since the
// delegate paints straight from the item.
QVariant ThumbListModel::data(const QModelIndex& index, int role) const {
    const CThumbItemBase* item = list_.GetItem(index.row());
    if (item == nullptr || !index.isValid()) {
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        return QString::fromStdString(item->GetCaption());
    }
    return {};
}

Qt::ItemFlags ThumbListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

QStringList ThumbListModel::mimeTypes() const {
    return {QString::fromLatin1(kThumbRowsMimeType)};
}

// Writes one line for the list and one for each row, all as text. The address is in base 16, and
// DragSource has to read it in the same base.
QMimeData* ThumbListModel::mimeData(const QModelIndexList& indexes) const {
    // The list first, by its address: a drop looks it up among the lists alive.
    QStringList rows{QString::number(reinterpret_cast<quintptr>(&list_), 16)};
    for (const QModelIndex& index : indexes) {
        rows.push_back(QString::number(index.row()));
    }
    auto* data = new QMimeData;
    data->setData(kThumbRowsMimeType, rows.join('\n').toLatin1());
    return data;
}

// Has to run before the items change, and EndChange with the same change after it: Qt takes row
// counts and saved indexes as they stand between the two. First and last are both included.
void ThumbListModel::BeginChange(const ThumbItemsChange& change) {
    switch (change.kind) {
        case ThumbItemsChange::Kind::Insert:
            beginInsertRows({}, change.first, change.last);
            break;
        case ThumbItemsChange::Kind::Remove:
            beginRemoveRows({}, change.first, change.last);
            break;
        case ThumbItemsChange::Kind::Reorder:
            // Emitted before the persistent indexes are collected, because views and selection
            // models may create some of their own in answer to it.
            emit layoutAboutToBeChanged();
            movingFrom_ = persistentIndexList();
            movingItems_.clear();
            for (const QModelIndex& held : movingFrom_) {
                // The items are remembered by pointer, since their row numbers mean nothing once
                // the order has changed.
                movingItems_.push_back(list_.GetItem(held.row()));
            }
            break;
    }
}

void ThumbListModel::EndChange(const ThumbItemsChange& change) {
    switch (change.kind) {
        case ThumbItemsChange::Kind::Insert:
            endInsertRows();
            break;
        case ThumbItemsChange::Kind::Remove:
            endRemoveRows();
            break;
        case ThumbItemsChange::Kind::Reorder: {
            QModelIndexList movedTo;
            for (const CThumbItemBase* item : movingItems_) {
                // Each held index is sent to its item's new row. If a selected item goes from row
                // 2 to row 0, the selection, the current row and the anchor go with it.
                movedTo.push_back(index(list_.IndexOf(item)));
            }
            // The two lists are matched by position, so movedTo must have the length and order of
            // movingFrom_.
            changePersistentIndexList(movingFrom_, movedTo);
            movingFrom_.clear();
            movingItems_.clear();
            emit layoutChanged();
            break;
        }
    }
}

// Repaints a single row, such as one whose picture has just been loaded, and leaves the layout
// alone.
void ThumbListModel::RowChanged(int row) {
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed);
}

void ThumbCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& /*option*/, const QModelIndex& index) const {
    list_.PaintRow(*painter, index.row());
}

// Has to agree with the spacing that ApplyCellSizes sets, since box and spacing together make the
// grid's pitch.
QSize ThumbCellDelegate::sizeHint(const QStyleOptionViewItem& /*option*/, const QModelIndex& /*index*/) const {
    return list_.ItemBox();
}

}  // namespace tarveny
