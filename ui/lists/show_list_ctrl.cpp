/*
 * Shows a list of saved shows as cards and turns mouse, keys and drags into calls on the owner.
 * Painting, hit tests, tips and clicks share one set of rectangles derived from the cell, so a
 * button is drawn where it is pressed. A press selects a show and either runs a button or arms
 * pressedIndex_, from which a later move starts a drag. In reorder mode the list takes only its
 * own drag, tracks the drop place on each move and hands the resulting indices to the owner.
 * EndDrags puts this shared drag state back to idle.
 */
#include "ui/lists/show_list_ctrl.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "core/text/utf8.h"
#include "platform/drawing/text_format.h"
#include "ui/controls/theme.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/lists/show_reorder.h"
#include "ui/lists/show_thumb_item.h"
#include "ui/mfc/cursors.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/page_services.h"

namespace tarveny {
namespace {

// The colours here keep red in the lowest byte, so this one is RGB(254,255,255).
constexpr uint32_t kEmptyBackground = 0xFFFFFE;
constexpr uint32_t kShowListMarkColor = 0x3232FF;  // RGB(255,50,50)
constexpr uint32_t kDropPlaceColor = 0x6464FF;     // RGB(255,100,100)
constexpr size_t kTipPathCharacters = 65;
// Dates up to and including this one count as no date at all when sorting.
constexpr ShowFileDate kOldestDate{1980, 3, 1, 1, 1, 1};
constexpr int32_t kHandCursor = 132;
constexpr int32_t kShowAutoScrollMilliseconds = 100;
// With the interval above, this makes 150 pixels a second.
constexpr int32_t kShowAutoScrollPixels = 15;

// Gives null for a null item and for an item of another kind, so callers test the result before
// using show data.
const CShowThumbItem* AsShow(const CThumbItemBase* item) {
    return dynamic_cast<const CShowThumbItem*>(item);
}

PixelPoint ShowListPoint(const QMouseEvent& event) {
    const QPoint point = event.position().toPoint();
    return {point.x(), point.y()};
}

}  // namespace

// With a documents folder whose parent is /home/u, the path /home/u/Documents/a becomes
// Documents/a. A path outside that parent is kept whole. The limit counts UTF-8 characters rather
// than bytes, so a cut does not split a multi-byte character: 65 characters come back unchanged,
// 66 become the first 65 and three dots.
std::string ShowTipPath(const std::string& path, const std::string& documentsFolder) {
    const std::string parent = GetFolderPath(documentsFolder) + "/";
    std::string relative = path.rfind(parent, 0) == 0 ? path.substr(parent.size()) : path;
    const std::vector<std::string_view> characters = SplitUtf8Characters(relative);
    if (characters.size() <= kTipPathCharacters) {
        return relative;
    }
    std::string cut;
    for (size_t i = 0; i < kTipPathCharacters; ++i) {
        cut += characters[i];
    }
    return cut + "...";
}

// Two empty titles give false both ways round, which makes them equal; a sort needs this, since
// neither may come before the other.
bool ShowTitleBefore(const std::string& first, const std::string& second) {
    if (first.empty() || second.empty()) {
        return !first.empty() && second.empty();
    }
    return first < second;
}

// Two dates at or below the oldest one are equal here even when their values differ, so they keep
// their order among themselves. For the others the comparison is reversed to put the newest first.
bool ShowDateBefore(const ShowFileDate& first, const ShowFileDate& second) {
    const bool firstOld = first <= kOldestDate;
    const bool secondOld = second <= kOldestDate;
    if (firstOld || secondOld) {
        return !firstOld && secondOld;
    }
    return first > second;
}

CShowListCtrl::CShowListCtrl(CAppDialog* owner, bool withIcons, bool reorder, bool noOpen, bool frameSelected,
                             QWidget* parent)
    : CThumbListCtrl(owner, false, parent),
      reorder_(reorder),
      noOpen_(noOpen),
      frameSelected_(frameSelected),
      withIcons_(withIcons) {
    ThumbCellSizes& layout = MutableCells();
    layout.leftMargin = 15;
    layout.topMargin = 20;
    layout.rowGap = 15;
    layout.columnGap = 85;
    // Without icons these pictures are not loaded here, and an empty list then paints its ordinary
    // background, because IsEmptyWithIcons is false.
    if (withIcons) {
        loadedBackground_.Load(214);
        waitingBackground_.Load(291);
        emptyListPicture_.Load(215);
    }
    setAcceptDrops(reorder);
    // Only the lists that ask for it scroll while a reorder drag is near their edges. Not
    // the view's own steps: those stop once the pointer rests, these go on while it stays.
    setAutoScroll(false);
    autoScrollTimer_.setInterval(kShowAutoScrollMilliseconds);
    connect(&autoScrollTimer_, &QTimer::timeout, this, [this] { AutoScrollTick(); });
}

CShowListCtrl::~CShowListCtrl() = default;

// Null when the owner does not offer the main menu's services, for example in another dialog; each
// caller has to test for that.
MainMenuServices* CShowListCtrl::Menu() const {
    return dynamic_cast<MainMenuServices*>(GetOwner());
}

CShowThumbItem* CShowListCtrl::AddShow(const std::string& path, bool select, bool atFront) {
    auto item = std::make_unique<CShowThumbItem>(path, 125, 105);
    // Taken before the move below, which leaves the unique_ptr empty. The list owns the item from
    // then on, and the caller gets a plain pointer that it must not delete.
    CShowThumbItem* added = item.get();
    InsertItem(std::move(item), atFront, select);
    return added;
}

void CShowListCtrl::SortByName() {
    SortItems([](const CThumbItemBase& first, const CThumbItemBase& second) {
        return ShowTitleBefore(first.GetCaption(), second.GetCaption());
    });
}

void CShowListCtrl::SortByDate() {
    SortItems([](const CThumbItemBase& first, const CThumbItemBase& second) {
        const CShowThumbItem* a = AsShow(&first);
        const CShowThumbItem* b = AsShow(&second);
        return a != nullptr && b != nullptr && ShowDateBefore(a->GetFileDate(), b->GetFileDate());
    });
}

// Geometry ---------------------------------------------------------------------------------

PixelRect CShowListCtrl::FrameOfCell(const PixelRect& cell) const {
    // The size comes from the loaded background for every card, so the waiting and default
    // pictures are drawn into the same frame and a card does not change size when its show
    // finishes loading.
    return {cell.left - 4, cell.top - 4, cell.left + loadedBackground_.GetWidth(),
            cell.top + loadedBackground_.GetHeight()};
}

// Covers the picture frame as well as the title and date column to its right, which lies in the
// column gap. The bottom is the lower of the frame and the cell plus 6, so neither is left out.
PixelRect CShowListCtrl::ExtentOfCell(const PixelRect& cell) const {
    const PixelRect frame = FrameOfCell(cell);
    return {cell.left - 4, cell.top - 4, cell.left + Cells().cellWidth + Cells().columnGap,
            std::max(frame.bottom, cell.bottom + 6)};
}

PixelRect CShowListCtrl::CellClip(const PixelRect& client) const {
    return {client.left + 3, client.top + 3, client.right - 3, client.bottom - 3};
}

// Reaches into the column gap, since the title stands there: with a gap of 85, the area ends 65
// pixels right of the cell and leaves 20 pixels between neighbours.
PixelRect CShowListCtrl::HitArea(int32_t index) const {
    const PixelRect cell = CellRect(index);
    return {cell.left, cell.top, cell.right + Cells().columnGap - 20, cell.bottom + 4};
}

PixelRect CShowListCtrl::ClickArea(int32_t index, bool doubleClick) const {
    PixelRect area = HitArea(index);
    if (doubleClick) {
        area.bottom = area.top + Cells().cellHeight + 5;
    }
    return area;
}

// Worked from the hit area. For a cell at (15,20) of 125 × 105 the hit area is (15,20)-(205,129),
// the inner one (19,24)-(201,114), and the button starts at (21,104) with 57 × 18 pixels.
PixelRect CShowListCtrl::OpenZone(int32_t index) const {
    const PixelRect hit = HitArea(index);
    const PixelRect inner{hit.left + 4, hit.top + 4, hit.right - 4, hit.bottom - 15};
    return PixelRect::FromSize(inner.left + 2, inner.bottom - 10, 57, 18);
}

// Placed relative to the Open button, so moving that one moves both. The offset of 60 against a
// width of 57 leaves 3 pixels between them.
PixelRect CShowListCtrl::DeleteZone(int32_t index) const {
    const PixelRect open = OpenZone(index);
    return PixelRect::FromSize(open.left + 60, open.top, 42, open.Height());
}

PixelRect CShowListCtrl::EmptyListZone() const {
    if (!IsEmptyWithIcons() || emptyListPicture_.IsNull()) {
        return {};
    }
    // On the picture as it is drawn, centred and shrunk to fit: 30 pixels below its top
    // left corner at its own size, so that the button drawn there is the zone.
    const PixelRect client = GetClientRect();
    // The 1.0 keeps a small picture from being enlarged. A picture of 800 × 400 in a client of 400
    // × 300 gets 0.5, is drawn 400 × 200 from (0,50), and its zone is 100 × 30 at (0,65).
    const double scale = std::min({static_cast<double>(client.Width()) / emptyListPicture_.GetWidth(),
                                   static_cast<double>(client.Height()) / emptyListPicture_.GetHeight(), 1.0});
    const auto width = static_cast<int32_t>(scale * emptyListPicture_.GetWidth());
    const auto height = static_cast<int32_t>(scale * emptyListPicture_.GetHeight());
    const int32_t left = client.Width() / 2 - width / 2;
    const int32_t top = client.Height() / 2 - height / 2;
    return PixelRect::FromSize(left, top + static_cast<int32_t>(30 * scale), static_cast<int32_t>(200 * scale),
                               static_cast<int32_t>(60 * scale));
}

// Shows still waiting for their data are passed over, so they cannot be selected, opened or
// dragged with the mouse. The area comes from the virtual ClickArea, which lets a derived list
// change what a click picks.
int32_t CShowListCtrl::LoadedShowAt(PixelPoint point, bool doubleClick) const {
    for (int32_t index = 0; index < GetCount(); ++index) {
        if (GetItem(index)->IsLoaded() && ClickArea(index, doubleClick).Contains(point)) {
            return index;
        }
    }
    return -1;
}

// The index is the loop variable itself: it stays at the show that was hit and becomes -1 only
// when the loop runs out. The buttons are tested before the card because they lie inside the hit
// area.
CShowListCtrl::Zone CShowListCtrl::ZoneAt(PixelPoint point, int32_t* index) const {
    for (*index = 0; *index < GetCount(); ++*index) {
        if (!HitArea(*index).Contains(point)) {
            continue;
        }
        if (HasCardButtons() && OpenZone(*index).Contains(point)) {
            return Zone::Open;
        }
        return HasCardButtons() && DeleteZone(*index).Contains(point) ? Zone::Delete : Zone::Card;
    }
    *index = -1;
    return Zone::None;
}

// Painting ---------------------------------------------------------------------------------

void CShowListCtrl::PaintBackground(QPainter& painter, const PixelRect& client) {
    // The button is drawn at the zone that the move and release handlers test, so what is seen and
    // what reacts stay together.
    if (IsEmptyWithIcons()) {
        emptyListPicture_.Draw(painter, client, kEmptyBackground);
        DrawCardButton(painter, EmptyListZone(), "Create a new show", emptyZoneHot_);
        return;
    }
    DrawListRoundBox(painter, client, 0, kListCellColor);
}

void CShowListCtrl::PaintItem(QPainter& painter, CThumbItemBase& item, int32_t index, const PixelRect& cell) {
    const CShowThumbItem* show = AsShow(&item);
    const bool loaded = item.IsLoaded();
    const SkinPicture& background = show != nullptr && show->UsesDefaultPicture() ? defaultPicture_
                                    : loaded                                      ? loadedBackground_
                                                                                  : waitingBackground_;
    const PixelRect frame = FrameOfCell(cell);
    background.Draw(painter, frame, kListCellColor);
    const PixelRect picture{cell.left + 6, cell.top + 1, cell.right - 20, cell.bottom - 22};
    if (loaded) {
        item.Draw(painter, picture, kListCellColor);
    }
    const CellText look{LogFont::Of("Verdana", 13, FW_THIN), 0,
                        DT_LEFT | DT_WORDBREAK | DT_WORD_ELLIPSIS | DT_NOPREFIX};
    // The title column begins 7 pixels right of the picture. Without opening, the title box ends
    // 11 pixels higher and the date follows 2 pixels below instead of 10, which lifts the date by
    // 19 pixels.
    const PixelRect title{picture.right + 7, picture.top + 23,
                          picture.left + Cells().columnGap + Cells().cellWidth - 25,
                          noOpen_ ? picture.bottom - 19 : picture.bottom - 8};
    DrawCellText(painter, loaded ? item.GetCaption() : std::string(), title, look);
    const int32_t dateTop = title.bottom + (noOpen_ ? 2 : 10);
    // The date comes from the file itself and not from the loaded header, so it is drawn while the
    // title is still blank.
    if (show != nullptr) {
        DrawCellText(painter, FormatShowDate(show->GetFileDate()), {title.left, dateTop, title.right, dateTop + 20},
                     {look.font, 0, DT_LEFT | DT_WORDBREAK | DT_WORD_ELLIPSIS});
    }
    // A waiting card has no buttons, in step with LoadedShowAt, which ignores presses on it.
    if (HasCardButtons() && loaded) {
        DrawCardButton(painter, OpenZone(index), "Open", hotIndex_ == index && hotZone_ == Zone::Open);
        DrawCardButton(painter, DeleteZone(index), "Delete", hotIndex_ == index && hotZone_ == Zone::Delete);
    }
    if (frameSelected_ && IsSelected(item)) {
        DrawCornerMarks(painter, frame, 2, kShowListMarkColor);
    }
}

void CShowListCtrl::PaintOverlay(QPainter& painter, const PixelRect& /*client*/) {
    // Both indices are needed: the first says that a reorder drag is over the list, the second
    // that it has a place to go.
    if (draggedIndex_ < 0 || dropIndex_ < 0) {
        return;
    }
    const PixelRect frame = FrameOfCell(CellRect(dropIndex_));
    // One pixel wide and just outside the frame, on the side where the show would be inserted.
    const PixelRect bar = dropAfter_ ? PixelRect{frame.right, frame.top, frame.right + 1, frame.bottom}
                                     : PixelRect{frame.left - 1, frame.top, frame.left, frame.bottom};
    FillCell(painter, bar, kDropPlaceColor);
}

// Each card is split at its centre: the left half means before it, the right half after it, each
// reaching 10 pixels beyond the frame. With a frame from 100 to 300, x = 95 means before and x =
// 250 after. The dragged show is left out, so over its own card the index can stay -1. When two
// reaches overlap, the lower index wins.
void CShowListCtrl::FindDropPlace(PixelPoint point) {
    dropIndex_ = -1;
    dropAfter_ = false;
    for (int32_t index = 0; index < GetCount(); ++index) {
        if (index == draggedIndex_) {
            continue;
        }
        const PixelRect frame = FrameOfCell(CellRect(index));
        const int32_t centre = (frame.left + frame.right) / 2;
        if (PixelRect{frame.left - 10, frame.top, centre, frame.bottom}.Contains(point)) {
            dropIndex_ = index;
            return;
        }
        if (PixelRect{centre, frame.top, frame.right + 10, frame.bottom}.Contains(point)) {
            dropAfter_ = true;
            dropIndex_ = index;
            return;
        }
    }
}

// Tips -------------------------------------------------------------------------------------

std::string CShowListCtrl::TipAt(PixelPoint point, PixelRect* zone) const {
    int32_t index = -1;
    // Switched-off tips are treated as a point on no card, so the text is empty and the caller's
    // zone is left unwritten.
    switch (tipsEnabled_ ? ZoneAt(point, &index) : Zone::None) {
        case Zone::Open:
            *zone = OpenZone(index);
            return "Open this show";
        case Zone::Delete:
            *zone = DeleteZone(index);
            return "Delete this show";
        case Zone::Card:
            *zone = HitArea(index);
            return "Path: " + ShowTipPath(GetItem(index)->GetPath(), GetMyDocumentsFolder());
        case Zone::None:
            break;
    }
    return {};
}

// The mouse --------------------------------------------------------------------------------

void CShowListCtrl::EndDrags() {
    autoScrollTimer_.stop();
    autoScroll_ = AutoScroll::None;
    dropIndex_ = -1;
    dropAfter_ = false;
    draggedIndex_ = -1;
    pressedIndex_ = -1;
}

void CShowListCtrl::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // Clears what an earlier gesture left before this one sets anything; a press beside all shows
    // therefore leaves nothing to drag.
    EndDrags();
    pressPoint_ = ShowListPoint(*event);
    const int32_t index = LoadedShowAt(pressPoint_, false);
    if (index >= 0) {
        // The selection has to come before the menu calls below, which take no index and act on
        // the selected show.
        SelectOnly(GetItem(index));
        SetCurrentRow(index);
        // In reorder mode the whole card arms a drag. Otherwise the buttons act at once on the
        // press, and only the rest of the card arms a drag onto a folder.
        if (reorder_) {
            pressedIndex_ = index;
        } else if (HasCardButtons() && OpenZone(index).Contains(pressPoint_)) {
            if (MainMenuServices* menu = Menu()) {
                menu->PlaySelectedShow();
            }
        } else if (HasCardButtons() && DeleteZone(index).Contains(pressPoint_)) {
            if (MainMenuServices* menu = Menu()) {
                menu->DeleteSelectedShow();
            }
        } else if (HasCardButtons()) {
            pressedIndex_ = index;
        }
    }
    viewport()->update();
}

// A double click is only a double click: the press handling does not run again.
void CShowListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    const int32_t index = event->button() == Qt::LeftButton ? LoadedShowAt(ShowListPoint(*event), true) : -1;
    if (index >= 0) {
        SelectOnly(GetItem(index));
        OpenShow(index);
    }
    viewport()->update();
}

// The list's own condition for opening: false means that nothing was started, and OnEnterKey
// passes that on to its caller.
bool CShowListCtrl::OpenShow(int32_t index) {
    if (noOpen_ || Menu() == nullptr) {
        return false;
    }
    SelectOnly(GetItem(index));
    Menu()->PlaySelectedShow();
    return true;
}

void CShowListCtrl::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    const PixelPoint point = ShowListPoint(*event);
    if (IsEmptyWithIcons()) {
        const bool hot = EmptyListZone().Contains(point);
        // The hand shows only over the zone, and the repaint below runs only when the hover state
        // changes, not at every mouse move.
        hot ? viewport()->setCursor(ResourceCursorShape(kHandCursor)) : viewport()->unsetCursor();
        if (hot != emptyZoneHot_) {
            emptyZoneHot_ = hot;
            viewport()->update();
        }
        return;
    }
    // The distance is the sum of both directions from the press point: with a start distance of
    // 10, moving 6 right and 4 down begins the drag, which keeps a slightly shaky click a click.
    const QPoint moved = event->position().toPoint() - QPoint(pressPoint_.x, pressPoint_.y);
    if ((event->buttons() & Qt::LeftButton) != 0 && pressedIndex_ >= 0 &&
        moved.manhattanLength() >= QApplication::startDragDistance()) {
        // A reorder drag carries no picture; a show dragged onto a folder shows its thumbnail.
        const auto* show = AsShow(GetItem(pressedIndex_));
        DragRows({pressedIndex_},
                 reorder_ || show == nullptr ? QImage() : DragPictureOf(show->GetImage(), devicePixelRatioF()));
        // Without this, the next move with the button still held would begin the same drag again.
        EndDrags();
        viewport()->update();
        return;
    }
    int32_t index = -1;
    Zone zone = ZoneAt(point, &index);
    // A plain card counts as no zone here, since only the buttons light up and change the cursor;
    // the distinction matters to the tips alone.
    zone = zone == Zone::Open || zone == Zone::Delete ? zone : Zone::None;
    zone != Zone::None ? viewport()->setCursor(ResourceCursorShape(kHandCursor)) : viewport()->unsetCursor();
    if (zone != hotZone_ || index != hotIndex_) {
        hotZone_ = zone;
        hotIndex_ = index;
        viewport()->update();
    }
}

bool CShowListCtrl::viewportEvent(QEvent* event) {
    // No move event comes from outside the viewport, so a button that was lit when the pointer
    // left has to be put out here.
    if (event->type() == QEvent::Leave && (hotZone_ != Zone::None || emptyZoneHot_)) {
        hotZone_ = Zone::None;
        hotIndex_ = -1;
        emptyZoneHot_ = false;
        viewport()->update();
    }
    return CThumbListCtrl::viewportEvent(event);
}

void CShowListCtrl::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton) {
        return;
    }
    viewport()->unsetCursor();
    // A new show starts on the release, unlike Open and Delete, which act on the press.
    if (MainMenuServices* menu = Menu();
        IsEmptyWithIcons() && menu != nullptr && EmptyListZone().Contains(ShowListPoint(*event))) {
        menu->CreateNew();
    }
    pressedIndex_ = -1;
}

bool CShowListCtrl::OnEnterKey(int32_t index) {
    const CThumbItemBase* item = GetItem(index);
    return item != nullptr && item->IsLoaded() && OpenShow(index);
}

// Follows the Delete button's conditions: nothing is deleted in a list without card buttons, for a
// show still loading, or without the main menu. The show is selected first because the menu
// deletes the selected one.
bool CShowListCtrl::OnDeleteKey(int32_t index) {
    CThumbItemBase* item = GetItem(index);
    if (!HasCardButtons() || item == nullptr || !item->IsLoaded() || Menu() == nullptr) {
        return false;
    }
    SelectOnly(item);
    Menu()->DeleteSelectedShow();
    return true;
}

// Reordering by drag and drop --------------------------------------------------------------

void CShowListCtrl::dragEnterEvent(QDragEnterEvent* event) {
    // Accepts only a drag that began in this very list; one from another list or program is
    // refused even in reorder mode.
    reorder_&& DragSource(event->mimeData()) == this ? event->acceptProposedAction() : event->ignore();
}

// Shared by move and drop, so the drop uses the place under its own point rather than the last
// move's.
bool CShowListCtrl::FollowReorderDrag(QDropEvent& event) {
    if (!reorder_ || DragSource(event.mimeData()) != this) {
        event.ignore();
        return false;
    }
    const std::vector<int32_t> rows = DraggedRows(event.mimeData());
    // Read from the drag's data each time, because dragLeaveEvent resets the index and the same
    // drag may come back over the list.
    draggedIndex_ = rows.empty() ? -1 : rows.front();
    FindDropPlace({event.position().toPoint().x(), event.position().toPoint().y()});
    event.acceptProposedAction();
    return true;
}

void CShowListCtrl::dragMoveEvent(QDragMoveEvent* event) {
    const int y = event->position().toPoint().y();
    if (FollowReorderDrag(*event) && hasAutoScroll()) {
        // With a viewport 300 high and a margin of 16, y below 16 scrolls up and y from 284 on
        // scrolls down.
        autoScroll_ = y < autoScrollMargin()                           ? AutoScroll::Up
                      : y >= viewport()->height() - autoScrollMargin() ? AutoScroll::Down
                                                                       : AutoScroll::None;
        // Restarting it at every move would keep a moving pointer from ever scrolling.
        if (!autoScrollTimer_.isActive()) {
            autoScrollTimer_.start();
        }
    }
    viewport()->update();
}

void CShowListCtrl::AutoScrollTick() {
    // The bar keeps the position within the content.
    const int32_t step = autoScroll_ == AutoScroll::Up ? -kShowAutoScrollPixels : kShowAutoScrollPixels;
    // The timer keeps running in the middle of the list too, where a tick moves nothing; EndDrags
    // is what stops it.
    if (autoScroll_ != AutoScroll::None) {
        verticalScrollBar()->setValue(verticalScrollBar()->value() + step);
    }
    viewport()->update();
}

void CShowListCtrl::dragLeaveEvent(QDragLeaveEvent* /*event*/) {
    EndDrags();
    viewport()->update();
}

void CShowListCtrl::dropEvent(QDropEvent* event) {
    if (!FollowReorderDrag(*event)) {
        return;
    }
    if (!noOpen_ && Menu() != nullptr) {
        const QPoint screen = viewport()->mapToGlobal(event->position().toPoint());
        Menu()->HighlightDropFolder(screen.x(), screen.y(), false);
    }
    // Must be worked out before EndDrags, which sets both indices to -1.
    const std::optional<int32_t> target = ReorderTarget(draggedIndex_, dropIndex_, dropAfter_, GetCount());
    if (target && GetOwner() != nullptr) {
        // The items are not moved here: the owner gets the old and the new index and is
        // responsible for the new order.
        GetOwner()->OnItemMoved(draggedIndex_, *target);
    }
    EndDrags();
    viewport()->update();
}

}  // namespace tarveny
