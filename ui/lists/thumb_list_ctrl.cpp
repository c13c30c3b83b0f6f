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
    static std::vector<CThumbListCtrl*> lists;
    return lists;
}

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
    : QListView(parent != nullptr ? parent : owner),
      owner_(owner),
      layout_(horizontal),
      core_(*viewport(), [this](int32_t id) { OnTimer(id); }),
      model_(*this),
      delegate_(*this),
      loads_(*this, *this, *this) {
    // Enter is the list's own (it opens or plays the current item), not the page's.
    SetWantsReturn(*this, true);
    // Icon mode with free movement lets the list place every cell where its layout says.
    setViewMode(QListView::IconMode);
    setMovement(QListView::Free);
    setFlow(QListView::LeftToRight);
    setWrapping(!horizontal);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setSpacing(0);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Off unless the page gives the list its skinned bar (PlaceSkinScrollBar).
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setModel(&model_);
    setItemDelegate(&delegate_);
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, this, [this] { OnScrolled(); });
    }
    LiveLists().push_back(this);
}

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
    auto item = std::make_unique<CThumbItem>(path, 125, 105);
    if (select) {
        item->Select();
    }
    return InsertItem(std::move(item), atFront);
}

// Updates and the model ---------------------------------------------------------------------

void CThumbListCtrl::BeginUpdate(bool /*lock*/) {
    ++updateDepth_;
}

void CThumbListCtrl::EndUpdate(bool /*unlock*/) {
    updateDepth_ = std::max(0, updateDepth_ - 1);
    if (updateDepth_ == 0) {
        CloseReset();
        UpdateScrollRange();
    }
}

void CThumbListCtrl::OnStructureChanging() {
    if (!resetOpen_ && !destroying_) {
        resetOpen_ = true;
        model_.BeginReset();
    }
}

void CThumbListCtrl::OnStructureChanged() {
    if (updateDepth_ == 0) {
        CloseReset();
    }
}

void CThumbListCtrl::CloseReset() {
    if (!resetOpen_ || destroying_) {
        return;
    }
    resetOpen_ = false;
    rows_.clear();
    for (int32_t index = 0; index < GetCount(); ++index) {
        rows_[GetItem(index)] = index;
    }
    model_.EndReset();
    RelayoutCells();
    SyncSelectionModel();
    loads_.Schedule();
}

void CThumbListCtrl::OnItemRemoving(CThumbItemBase& item) {
    loads_.Forget(item);
}

int32_t CThumbListCtrl::RowOf(const CThumbItemBase& item) const {
    const auto found = rows_.find(&item);
    return found == rows_.end() ? -1 : found->second;
}

void CThumbListCtrl::OnItemChanged(CThumbItemBase& item) {
    if (resetOpen_) {
        return;
    }
    const int32_t row = RowOf(item);
    if (row < 0) {
        return;
    }
    const QModelIndex index = model_.index(row);
    if (selectionModel() != nullptr && selectionModel()->isSelected(index) != item.IsSelected()) {
        selectionModel()->select(index, item.IsSelected() ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
    }
    if (!item.IsLoaded() || item.IsStale()) {
        loads_.Schedule();
    }
    viewport()->update();
}

void CThumbListCtrl::SyncSelectionModel() {
    if (selectionModel() == nullptr) {
        return;
    }
    QItemSelection selection;
    for (int32_t index = 0; index < GetCount(); ++index) {
        if (GetItem(index)->IsSelected()) {
            selection.select(model_.index(index), model_.index(index));
        }
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!currentIndex().isValid() && GetCount() > 0) {
        const int32_t first = std::max(0, GetFirstSelectedIndex());
        selectionModel()->setCurrentIndex(model_.index(first), QItemSelectionModel::NoUpdate);
    }
}

void CThumbListCtrl::OnItemLoaded(CThumbItemBase& item) {
    const int32_t row = RowOf(item);
    if (row >= 0) {
        model_.RowChanged(row);
    }
}

// Layout and scrolling ----------------------------------------------------------------------

QSize CThumbListCtrl::ExtentSize() const {
    const PixelRect extent = ExtentOfCell(layout_.ContentCellRect(0));
    return {extent.Width(), extent.Height()};
}

void CThumbListCtrl::RelayoutCells() {
    doItemsLayout();
    viewport()->update();
}

void CThumbListCtrl::doItemsLayout() {
    layout_.UpdateColumns(viewport()->width());
    QListView::doItemsLayout();
    for (int32_t index = 0; index < model_.rowCount(); ++index) {
        const PixelRect extent = ExtentOfCell(layout_.ContentCellRect(index));
        setPositionForIndex(QPoint(extent.left, extent.top), model_.index(index));
    }
    UpdateScrollRange();
}

void CThumbListCtrl::updateGeometries() {
    QListView::updateGeometries();
    // The scroll range is the layout's, margins included.
    const QSize client = viewport()->size();
    const int32_t rowStep = layout_.cellHeight + layout_.rowGap;
    const int32_t columnStep = layout_.cellWidth + layout_.columnGap;
    verticalScrollBar()->setRange(0, layout_.IsHorizontal() ? 0 : std::max(0, layout_.GetContentHeight() - client.height()));
    verticalScrollBar()->setPageStep(client.height());
    verticalScrollBar()->setSingleStep(std::max(1, rowStep / kWheelStepsPerRow));
    horizontalScrollBar()->setRange(0, layout_.IsHorizontal() ? std::max(0, layout_.GetContentWidth() - client.width()) : 0);
    horizontalScrollBar()->setPageStep(client.width());
    horizontalScrollBar()->setSingleStep(std::max(1, columnStep / kWheelStepsPerRow));
}

void CThumbListCtrl::UpdateScrollRange() {
    layout_.UpdateColumns(viewport()->width());
    layout_.UpdateScrollRange(GetCount(), viewport()->width(), viewport()->height());
    updateGeometries();
    layout_.SetScroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CThumbListCtrl::OnScrolled() {
    layout_.SetScroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    loads_.Schedule();
    viewport()->update();
}

void CThumbListCtrl::SetVScrollPos(int32_t y) {
    verticalScrollBar()->setValue(y);
    OnScrolled();
}

void CThumbListCtrl::SetHScrollPos(int32_t x) {
    horizontalScrollBar()->setValue(x);
    OnScrolled();
}

void CThumbListCtrl::GetVScrollInfo(int32_t* range, int32_t* page, int32_t* pos) const {
    *range = layout_.GetContentHeight();
    *page = viewport()->height();
    *pos = layout_.GetVScrollPos();
}

void CThumbListCtrl::ScrollToItem(int32_t index) {
    ThumbLayout target = layout_;
    target.ScrollToItem(index, viewport()->width(), viewport()->height());
    layout_.IsHorizontal() ? SetHScrollPos(target.GetHScrollPos()) : SetVScrollPos(target.GetVScrollPos());
}

void CThumbListCtrl::ScrollByItems(int32_t n) {
    ThumbLayout target = layout_;
    target.ScrollByItems(n, viewport()->width(), viewport()->height());
    layout_.IsHorizontal() ? SetHScrollPos(target.GetHScrollPos()) : SetVScrollPos(target.GetVScrollPos());
}

void CThumbListCtrl::SetMultiSelect(bool multiSelect) {
    multiSelect_ = multiSelect;
    setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

std::pair<int32_t, int32_t> CThumbListCtrl::VisibleRows() const {
    if (!isVisible() || viewport()->width() <= 0 || viewport()->height() <= 0) {
        return {0, -1};
    }
    const PixelRect client = GetClientRect();
    int32_t first = -1;
    int32_t last = -2;
    for (int32_t index = 0; index < GetCount(); ++index) {
        const PixelRect extent = ExtentRect(index);
        const bool shows = extent.left < client.right && extent.right > client.left && extent.top < client.bottom &&
                           extent.bottom > client.top;
        if (shows) {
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

PixelRect CThumbListCtrl::GetWindowRect() const {
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    return PixelRect::FromSize(topLeft.x(), topLeft.y(), width(), height());
}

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
    const PixelRect client = GetClientRect();
    {
        QPainter painter(viewport());
        PaintBackground(painter, client);
    }
    QListView::paintEvent(event);
    QPainter painter(viewport());
    PaintOverlay(painter, client);
}

PixelRect CThumbListCtrl::CellClip(const PixelRect& client) const {
    return client;
}

void CThumbListCtrl::PaintRow(QPainter& painter, int32_t index) {
    CThumbItemBase* item = GetItem(index);
    if (item == nullptr) {
        return;
    }
    const PixelRect cell = layout_.CellRect(index);
    const PixelRect clip = CellClip(GetClientRect());
    painter.save();
    painter.setClipRect(QRect(clip.left, clip.top, clip.Width(), clip.Height()), Qt::IntersectClip);
    PaintItem(painter, *item, index, cell);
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

void CThumbListCtrl::PaintItem(QPainter& painter, CThumbItemBase& item, int32_t /*index*/, const PixelRect& cell) {
    const PixelRect frame = layout_.FrameRect(cell);
    FillCell(painter, frame, kThumbCellBackground);
    item.Draw(painter, cell, kThumbCellBackground);
    DrawCaption(painter, item.GetCaption(), cell);
    if (item.IsSelected()) {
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
    PixelRect area{cell.left + 1, cell.bottom, cell.right - 1, cell.bottom + layout_.captionHeight};
    dc.DrawText(CaptionFirstLine(caption), area, DT_LEFT | DT_SINGLELINE | DT_WORD_ELLIPSIS);
}

// The mouse --------------------------------------------------------------------------------

void CThumbListCtrl::OnLButtonDown(uint32_t flags, PixelPoint point) {
    const int32_t index = layout_.HitTest(point, GetCount());
    CThumbItemBase* item = GetItem(index);
    if (item != nullptr && item->IsLoaded()) {
        if (!(multiSelect_ && (flags & (MK_SHIFT | MK_CONTROL)) != 0)) {
            DeselectAll();
        }
        item->Select();
        SetCurrentRow(index);
    }
    Invalidate();
}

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
            OnMouseLeave();
            break;
        case QEvent::ToolTip: {
            const auto* help = static_cast<QHelpEvent*>(event);
            PixelRect zone;
            const std::string tip = TipAt({help->pos().x(), help->pos().y()}, &zone);
            if (tip.empty()) {
                QToolTip::hideText();
            } else {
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
    RelayoutCells();
    loads_.Schedule();
}

void CThumbListCtrl::focusInEvent(QFocusEvent* event) {
    QListView::focusInEvent(event);
    viewport()->update();
}

void CThumbListCtrl::focusOutEvent(QFocusEvent* event) {
    QListView::focusOutEvent(event);
    viewport()->update();
}

// The wheel --------------------------------------------------------------------------------

void CThumbListCtrl::wheelEvent(QWheelEvent* event) {
    QScrollBar& bar = layout_.IsHorizontal() ? *horizontalScrollBar() : *verticalScrollBar();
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
        selectionModel()->setCurrentIndex(model_.index(index), QItemSelectionModel::NoUpdate);
    }
}

void CThumbListCtrl::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll)) {
        event->setAccepted(OnSelectAllKey());
        return;
    }
    const uint32_t keys = KeyFlags(event->modifiers());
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
    executeDelayedItemsLayout();
    if (CurrentRow() < 0) {
        SetCurrentRow(std::max(0, GetFirstSelectedIndex()));
    }
    const QModelIndex next = moveCursor(*action, event->modifiers());
    if (next.isValid()) {
        SetCurrentRow(next.row());
        scrollTo(next);
        OnKeySelect(next.row(), keys);
    }
    event->accept();
}

QModelIndex CThumbListCtrl::moveCursor(CursorAction action, Qt::KeyboardModifiers /*modifiers*/) {
    const int32_t count = GetCount();
    if (count == 0) {
        return {};
    }
    const int32_t row = std::max(0, CurrentRow());
    const bool across = layout_.IsHorizontal();
    // Items per line along the scrolling axis, and lines per page.
    const int32_t line = across ? 1 : std::max(1, layout_.GetColumns());
    const int32_t pitch = across ? layout_.cellWidth + layout_.columnGap : layout_.cellHeight + layout_.rowGap;
    const int32_t page = std::max(1, (across ? viewport()->width() : viewport()->height()) / std::max(1, pitch));
    const int32_t lastLine = (count - 1) / line;
    int32_t next = row;
    switch (action) {
        case MoveLeft:
        case MovePrevious:
            next = row - 1;
            break;
        case MoveRight:
        case MoveNext:
            next = row + 1;
            break;
        case MoveUp:
            next = row >= line ? row - line : row;
            break;
        case MoveDown:
            next = row / line < lastLine ? std::min(row + line, count - 1) : row;
            break;
        case MovePageUp:
            next = row - page * line;
            break;
        case MovePageDown:
            next = row + page * line;
            break;
        case MoveHome:
            next = 0;
            break;
        case MoveEnd:
            next = count - 1;
            break;
    }
    return model_.index(std::clamp(next, 0, count - 1));
}

void CThumbListCtrl::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid() || index.row() >= GetCount()) {
        return;
    }
    const bool across = layout_.IsHorizontal();
    const PixelRect extent = ExtentOfCell(layout_.ContentCellRect(index.row()));
    const int start = across ? extent.left : extent.top;
    const int end = across ? extent.right : extent.bottom;
    const int shown = across ? viewport()->width() : viewport()->height();
    QScrollBar* bar = across ? horizontalScrollBar() : verticalScrollBar();
    int value = bar->value();
    if (hint == PositionAtCenter) {
        value = (start + end - shown) / 2;
    } else if (hint == PositionAtTop || start < value) {
        value = start;
    } else if (hint == PositionAtBottom || end > value + shown) {
        value = end - shown;
    }
    bar->setValue(value);
}

void CThumbListCtrl::OnKeySelect(int32_t index, uint32_t keys) {
    CThumbItemBase* item = GetItem(index);
    if (item == nullptr) {
        return;
    }
    if (multiSelect_ && (keys & MK_CONTROL) != 0) {
        return;
    }
    if (multiSelect_ && (keys & MK_SHIFT) != 0) {
        CThumbItemBase* anchor = nullptr;
        for (int32_t row = 0; row < GetCount() && anchor == nullptr; ++row) {
            CThumbItemBase* candidate = GetItem(row);
            anchor = candidate->IsSelected() && candidate->IsAnchor() ? candidate : nullptr;
        }
        anchor = anchor != nullptr ? anchor : item;
        DeselectAll();
        SelectRange(anchor, item);
        ClearAnchors();
        anchor->SetAnchor(true);
        return;
    }
    SelectOnly(item);
}

bool CThumbListCtrl::OnSelectAllKey() {
    if (!multiSelect_) {
        return false;
    }
    SelectAll();
    NormalizeAnchor();
    return true;
}

// Drags ------------------------------------------------------------------------------------

void CThumbListCtrl::startDrag(Qt::DropActions /*supportedActions*/) {
    // The derived lists start their drags themselves (DragRows).
}

QMimeData* CThumbListCtrl::MakeRowsData(const std::vector<int32_t>& rows) const {
    QModelIndexList indexes;
    for (int32_t row : rows) {
        indexes.push_back(model_.index(row));
    }
    return model_.mimeData(indexes);
}

Qt::DropAction CThumbListCtrl::DragRows(const std::vector<int32_t>& rows, const QImage& picture) {
    auto* drag = new QDrag(this);
    drag->setMimeData(MakeRowsData(rows));
    if (!picture.isNull()) {
        QPixmap pixmap = QPixmap::fromImage(picture);
        pixmap.setDevicePixelRatio(picture.devicePixelRatio());
        drag->setPixmap(pixmap);
        drag->setHotSpot(QPoint(20, 20));
    }
    return drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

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

CThumbListCtrl* CThumbListCtrl::DragSource(const QMimeData* data) {
    if (data == nullptr || !data->hasFormat(kThumbRowsMimeType)) {
        return nullptr;
    }
    bool number = false;
    const quintptr key = data->data(kThumbRowsMimeType).split('\n').value(0).toULongLong(&number, 16);
    if (!number) {
        return nullptr;
    }
    const auto found = std::find_if(LiveLists().begin(), LiveLists().end(),
                                    [key](const CThumbListCtrl* list) { return reinterpret_cast<quintptr>(list) == key; });
    return found == LiveLists().end() ? nullptr : *found;
}

// The model and the delegate --------------------------------------------------------------

int ThumbListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : list_.GetCount();
}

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

void ThumbListModel::RowChanged(int row) {
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed);
}

void ThumbCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& /*option*/, const QModelIndex& index) const {
    list_.PaintRow(*painter, index.row());
}

QSize ThumbCellDelegate::sizeHint(const QStyleOptionViewItem& /*option*/, const QModelIndex& /*index*/) const {
    return list_.ExtentSize();
}

}  // namespace tarveny
