/*
 * Turns mouse, key and drag events into marks, checks and moves of photos, and paints the result.
 * A press stores pressed_ and pressPoint_, and a later move far enough from that point starts a
 * drag. From then on the drag handlers work from the position that TrackDrag last stored.
 * CurrentDrop derives the landing place from that state for both the painted bar and the drop
 * itself, so the user gets the place the bar showed. A drop only reports the move to the owner;
 * the order of the items is not changed here.
 */
#include "ui/lists/photo_l_view.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include "platform/drawing/text_format.h"
#include "ui/controls/theme.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/lists/slot_thumb_item.h"
#include "ui/lists/thumb_image.h"
#include "ui/mfc/cursors.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/mfc/window_core.h"

namespace tarveny {
namespace {

// Colors keep red in the low byte and blue in the high one, the reverse of the usual web notation.
constexpr uint32_t kPhotoStripBackground = 0xFBF8F3;  // RGB(243,248,251)
constexpr uint32_t kPhotoStripWhite = 0xFFFFFF;
constexpr uint32_t kPhotoStripMarkColor = 0x9696FF;  // RGB(255,150,150)
constexpr uint32_t kPhotoStripDropBar = 0xFF3C3C;    // RGB(60,60,255)
constexpr uint32_t kPhotoStripEdges[] = {0xFFFFFE, 0xFDFCFA, 0xFCFAF6};
constexpr int32_t kPhotoStripDragCursor = 139;
constexpr int32_t kPhotoStripCheckCursor = 132;
// A drag this near the top or bottom edge scrolls the strip.
constexpr int32_t kPhotoStripAutoScrollMargin = 20;

// Packs the palette color in the same byte order as the constants above: red 255, green 150, blue
// 150 would give 0x9696FF.
uint32_t ButtonTextColor() {
    const QColor color = QApplication::palette().color(QPalette::ButtonText);
    return static_cast<uint32_t>(color.red()) | static_cast<uint32_t>(color.green()) << 8 |
           static_cast<uint32_t>(color.blue()) << 16;
}

// Moves all four edges inward, so 3 turns {0, 0, 100, 80} into {3, 3, 97, 77}. A rectangle
// narrower than twice the amount comes out inverted.
PixelRect Shrunk(const PixelRect& rect, int32_t by) {
    return {rect.left + by, rect.top + by, rect.right - by, rect.bottom - by};
}

}  // namespace

CPhotoLView::CPhotoLView(CAppDialog* owner, const PhotoStripOptions& options, QWidget* parent)
    : CThumbListCtrl(owner, false, parent), options_(options) {
    ApplyLayoutOptions();
    setAutoScrollMargin(kPhotoStripAutoScrollMargin);
    SetMultiSelect(options_.multiSelection);
    // Check boxes rule out dragging. The same pair of options is tested again in mouseMoveEvent
    // and IsOwnDrag, so the three places have to change together.
    setAcceptDrops(options_.drag && !options_.checkBoxes);
    // PaintItem tests this option before it draws any of the three pictures, so they stay unloaded
    // without it.
    if (options_.pictures) {
        normalPicture_.Load(options_.normalPictureId);
        notLoadedPicture_.Load(options_.notLoadedPictureId);
        checkedPicture_.Load(options_.checkedPictureId);
    }
}

// Writes straight into the base list's cell sizes. The caption height is not among the options
// copied, so it keeps the value the base holds.
void CPhotoLView::ApplyLayoutOptions() {
    ThumbCellSizes& layout = MutableCells();
    layout.cellWidth = options_.cellWidth;
    layout.cellHeight = options_.cellHeight;
    layout.leftMargin = options_.marginX;
    layout.topMargin = options_.marginY;
    layout.rowGap = options_.rowGap;
    layout.columnGap = options_.columnGap;
}

// The list takes ownership of the item; the returned pointer only refers to it. The mark is set
// before the insertion, while InsertItem receives the selected flag separately to make the photo
// current.
CSlotThumbItem* CPhotoLView::AddItem(PhotoSlot& slot, const TextItem* caption, bool selected, bool atFront) {
    auto item = std::make_unique<CSlotThumbItem>(slot, caption, 125, 105);
    if (selected) {
        item->Mark();
    }
    return static_cast<CSlotThumbItem*>(InsertItem(std::move(item), atFront, selected));
}

// The cast relies on AddItem being the way items get in: an item of another class in this list
// would be misread. A null item stays null.
CSlotThumbItem* CPhotoLView::GetSlotItem(int32_t index) const {
    return static_cast<CSlotThumbItem*>(GetItem(index));
}

// Compares slot addresses, not contents, so a null slot or one that is not in the list gives null.
CSlotThumbItem* CPhotoLView::FindItemBySlot(const PhotoSlot* slot) const {
    for (int32_t index = 0; index < GetCount(); ++index) {
        CSlotThumbItem* item = GetSlotItem(index);
        if (&item->GetSlot() == slot) {
            return item;
        }
    }
    return nullptr;
}

int32_t CPhotoLView::GetCheckedCount() const {
    int32_t count = 0;
    for (int32_t index = 0; index < GetCount(); ++index) {
        count += GetSlotItem(index)->IsChecked() ? 1 : 0;
    }
    return count;
}

int32_t CPhotoLView::FindChecked(int32_t n) const {
    return n >= 0 && GetCheckedCount() >= n + 1 ? n : -1;
}

std::vector<VisiblePhotoCell> CPhotoLView::VisibleCells() const {
    const PixelRect client = GetClientRect();
    std::vector<VisiblePhotoCell> cells;
    for (int32_t index = 0; index < GetCount(); ++index) {
        const PixelRect cell = CellRect(index);
        // Both comparisons are strict, so a cell that merely touches an edge is left out: with a
        // client area from 0 to 300, a cell that starts at 300 does not count.
        if (cell.bottom > client.top && cell.top < client.bottom) {
            cells.push_back({index, cell});
        }
    }
    return cells;
}

// Nothing is cached: each call uses the cells where they lie now, so the target follows when the
// view scrolls under a drag that stands still.
PhotoDrop CPhotoLView::CurrentDrop() const {
    if (!dragging_ || pressed_ < 0) {
        return {};
    }
    return FindPhotoDrop(dragPoint_, VisibleCells(), pressed_);
}

// The zone is written only when a tip is returned, and must not be null then. It covers the check
// band, not the whole cell.
std::string CPhotoLView::TipAt(PixelPoint point, PixelRect* zone) const {
    const int32_t index = options_.checkBoxes ? CheckBoxAt(point) : -1;
    if (index < 0) {
        return {};
    }
    *zone = PhotoCellPartsOf(CellRect(index), options_.pictures, Cells().captionHeight).checkBand;
    return kCheckTip;
}

// Painting ---------------------------------------------------------------------------------

PixelRect CPhotoLView::CellClip(const PixelRect& client) const {
    // Leaves room for the three nested edge frames that PaintOverlay draws at insets 0, 1 and 2;
    // adding a frame there calls for a larger inset here.
    return Shrunk(client, 3);
}

void CPhotoLView::PaintBackground(QPainter& painter, const PixelRect& client) {
    FillCell(painter, client, kPhotoStripBackground);
    DrawListRoundBox(painter, client, 0, kPhotoStripBackground);
}

void CPhotoLView::PaintItem(QPainter& painter, CThumbItemBase& base, int32_t /*index*/, const PixelRect& cell) {
    auto& item = static_cast<CSlotThumbItem&>(base);
    const PhotoCellParts parts = PhotoCellPartsOf(cell, options_.pictures, Cells().captionHeight);
    // With cell pictures the thumbnail lies on white; without them it has to blend into the
    // strip's own background.
    const uint32_t thumbBack = options_.pictures ? kPhotoStripWhite : kPhotoStripBackground;
    if (item.IsLoaded()) {
        if (options_.pictures) {
            const bool checked = options_.checkBoxes && item.IsChecked();
            (checked ? checkedPicture_ : normalPicture_).Draw(painter, cell, kPhotoStripBackground);
        }
        item.Draw(painter, parts.thumbnail, thumbBack);
    } else {
        if (options_.pictures) {
            notLoadedPicture_.Draw(painter, cell, kPhotoStripBackground);
        }
        item.DrawStatus(painter, parts.thumbnail, thumbBack, true);
    }
    // Check-box mode suppresses captions even when the options ask for them.
    if (options_.captions && !options_.checkBoxes) {
        DrawCaption(painter, item, parts.caption);
    }
    // Marks come last so that the cell picture and the thumbnail do not cover them.
    if (options_.selectionMarks) {
        DrawSelectionMarks(painter, item, cell);
    }
}

void CPhotoLView::PaintOverlay(QPainter& painter, const PixelRect& client) {
    // The bar is painted before the edge frames, which therefore stay whole where the two overlap.
    const PhotoDrop drop = CurrentDrop();
    if (drop.target >= 0) {
        FillCell(painter, drop.bar, kPhotoStripDropBar);
    }
    for (size_t inset = 0; inset < std::size(kPhotoStripEdges); ++inset) {
        FrameCell(painter, Shrunk(client, static_cast<int32_t>(inset)), kPhotoStripEdges[inset]);
    }
}

void CPhotoLView::DrawCaption(QPainter& painter, const CSlotThumbItem& item, const PixelRect& area) const {
    // DT_NOPREFIX keeps an ampersand in a caption as a plain character instead of underlining the
    // letter after it.
    DrawCellText(painter, CaptionFirstLine(item.GetCaption()), area,
                 {GetNormalFont(), ButtonTextColor(), DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_WORD_ELLIPSIS});
}

void CPhotoLView::DrawSelectionMarks(QPainter& painter, const CSlotThumbItem& item, const PixelRect& cell) const {
    // The current photo shows only the brackets, even if it is marked too; the double frame is for
    // marked photos that are not current.
    if (IsSelected(item)) {
        DrawCornerMarks(painter, cell, 2, kPhotoStripMarkColor);
    } else if (item.IsMarked()) {
        FrameCell(painter, cell, kPhotoStripMarkColor);
        FrameCell(painter, Shrunk(cell, 1), kPhotoStripMarkColor);
    }
}

// Mouse and keys ---------------------------------------------------------------------------

int32_t CPhotoLView::CheckBoxAt(PixelPoint point) const {
    const int32_t index = HitTest(point);
    // A photo that is not loaded has no working check box, so it can be neither toggled nor given
    // a tip.
    if (index < 0 || !selectable_ || !GetItem(index)->IsLoaded()) {
        return -1;
    }
    const PhotoCellParts parts = PhotoCellPartsOf(CellRect(index), options_.pictures, Cells().captionHeight);
    return parts.checkBand.Contains(point) ? index : -1;
}

// The result tells mousePressEvent whether the press is used up. In check-box mode it is;
// otherwise the flag is still flipped and the press goes on to select the photo.
bool CPhotoLView::ToggleCheckBox(int32_t index) {
    CSlotThumbItem* item = GetSlotItem(index);
    item->SetChecked(!item->IsChecked());
    if (GetOwner() != nullptr) {
        GetOwner()->OnItemSelected(item);
    }
    return options_.checkBoxes;
}

void CPhotoLView::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (!inputEnabled_ || event->button() != Qt::LeftButton) {
        return;
    }
    // Apply comes before any change, so the owner still finds the previous photo current when it
    // runs.
    if (GetOwner() != nullptr) {
        GetOwner()->Apply();
    }
    dragging_ = false;
    // Forgetting the earlier photo keeps a press on empty space or on an unloaded photo from
    // starting a drag, since mouseMoveEvent needs pressed_ to be 0 or more.
    pressed_ = -1;
    pressPoint_ = event->position().toPoint();
    const PixelPoint point{pressPoint_.x(), pressPoint_.y()};
    const int32_t checkBox = CheckBoxAt(point);
    const bool pressEnds = checkBox >= 0 && ToggleCheckBox(checkBox);
    const int32_t index = HitTest(point);
    if (!pressEnds && index >= 0 && selectable_ && GetItem(index)->IsLoaded()) {
        pressed_ = index;
        SetCurrentRow(index);
        ClickPhoto(index, WindowCore::MouseFlags(*event));
    }
    viewport()->update();
}

// Works on a copy: the flags of all items go into marks, the click rules change them, and the
// result is written back by the same indices. The owner is told only afterwards, so it sees the
// finished state.
void CPhotoLView::ClickPhoto(int32_t index, uint32_t flags) {
    std::vector<PhotoStripMarks> marks;
    for (int32_t i = 0; i < GetCount(); ++i) {
        marks.push_back({IsSelected(i), GetItem(i)->IsMarked()});
    }
    const PhotoStripActivation activation = ApplyPhotoStripClick(marks, index, flags, options_.multiSelection);
    for (int32_t i = 0; i < GetCount(); ++i) {
        CThumbItemBase& item = *GetItem(i);
        const PhotoStripMarks& mark = marks[static_cast<size_t>(i)];
        SetSelected(i, mark.selected);
        mark.marked ? item.Mark() : item.Unmark();
    }
    if (GetOwner() == nullptr || activation == PhotoStripActivation::None) {
        return;
    }
    // Null tells the owner that the click left no photo to make current.
    GetOwner()->OnItemDoubleClicked(activation == PhotoStripActivation::Item ? GetItem(index) : nullptr);
}

void CPhotoLView::OnKeySelect(int32_t index, uint32_t keys) {
    if (!inputEnabled_ || !selectable_ || GetItem(index) == nullptr) {
        return;
    }
    // The owner's Apply runs for a Ctrl move as well, although the marks then stay as they are.
    if (GetOwner() != nullptr) {
        GetOwner()->Apply();
    }
    // A Ctrl move only moves the current photo; Ctrl+Space is not a mark of its own.
    if ((keys & MK_CONTROL) == 0) {
        ClickPhoto(index, keys);
    }
}

// Marks unloaded photos too, unlike a click, and leaves the current photo alone. False means the
// key was not used here.
bool CPhotoLView::OnSelectAllKey() {
    if (!inputEnabled_ || !selectable_ || !options_.multiSelection) {
        return false;
    }
    for (int32_t index = 0; index < GetCount(); ++index) {
        GetItem(index)->Mark();
    }
    if (GetOwner() != nullptr) {
        GetOwner()->UpdateControls();
    }
    return true;
}

void CPhotoLView::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (!inputEnabled_) {
        return;
    }
    const QPoint point = event->position().toPoint();
    const bool dragAllowed = (event->buttons() & Qt::LeftButton) != 0 && pressed_ >= 0 && selectable_ &&
                             !options_.checkBoxes && options_.drag;
    // The distance is the sum of both axes: with a start distance of 10, moving 6 right and 4 down
    // starts a drag, while 6 and 3 does not.
    if (dragAllowed && (point - pressPoint_).manhattanLength() >= QApplication::startDragDistance()) {
        DragRows({pressed_}, DragPictureOf(GetSlotItem(pressed_)->GetImage(), devicePixelRatioF()));
        EndDrag();
        // Without this, the next move with the button still held would start a second drag of the
        // same photo.
        pressed_ = -1;
        return;
    }
    const bool overCheckBox = options_.checkBoxes && CheckBoxAt({point.x(), point.y()}) >= 0;
    overCheckBox ? viewport()->setCursor(ResourceCursorShape(kPhotoStripCheckCursor)) : viewport()->unsetCursor();
}

void CPhotoLView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (inputEnabled_ && event->button() == Qt::LeftButton) {
        // pressed_ keeps its value, but mouseMoveEvent also asks for a held left button, so no
        // drag starts from it.
        EndDrag();
        viewport()->update();
    }
}

// Reordering by drag and drop --------------------------------------------------------------

bool CPhotoLView::IsOwnDrag(const QMimeData* data) const {
    // Comparing the source turns away drags from other lists, whose row numbers would mean nothing
    // here.
    return inputEnabled_ && selectable_ && options_.drag && !options_.checkBoxes && DragSource(data) == this;
}

void CPhotoLView::dragEnterEvent(QDragEnterEvent* event) {
    if (!IsOwnDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void CPhotoLView::dragMoveEvent(QDragMoveEvent* event) {
    if (!IsOwnDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    // Tracking comes first, since the repaint requested below takes the drop bar from the state
    // stored here.
    TrackDrag(*event);
    FollowDragEdge(event->position().toPoint().y());
    viewport()->setCursor(ResourceCursorShape(kPhotoStripDragCursor));
    viewport()->update();
    event->acceptProposedAction();
}

void CPhotoLView::dragLeaveEvent(QDragLeaveEvent* /*event*/) {
    EndDrag();
    viewport()->update();
}

void CPhotoLView::dropEvent(QDropEvent* event) {
    if (!IsOwnDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    TrackDrag(*event);
    // The destination must be worked out before EndDrag, which clears dragging_ and would leave
    // CurrentDrop without a target. pressed_ survives EndDrag and still names the photo to move.
    const int32_t destination = PhotoDropDestination(pressed_, CurrentDrop(), GetCount());
    EndDrag();
    if (destination >= 0 && GetOwner() != nullptr) {
        GetOwner()->OnItemMoved(pressed_, destination);
    }
    event->acceptProposedAction();
    viewport()->update();
}

void CPhotoLView::TrackDrag(const QDropEvent& event) {
    const std::vector<int32_t> rows = DraggedRows(event.mimeData());
    // The photo comes from the drag data rather than from the earlier press, and only its first
    // row counts. With no rows, -1 makes CurrentDrop report no target.
    pressed_ = rows.empty() ? -1 : rows.front();
    dragging_ = true;
    dragPoint_ = {event.position().toPoint().x(), event.position().toPoint().y()};
}

void CPhotoLView::EndDrag() {
    StopDragEdge();
    dragging_ = false;
    viewport()->unsetCursor();
}

}  // namespace tarveny
