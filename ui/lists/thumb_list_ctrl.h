#pragma once

#include <QListView>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/drawing/log_font.h"
#include "platform/drawing/pixel_rect.h"
#include "ui/controls/theme.h"
#include "ui/lists/thumb_item_list.h"
#include "ui/lists/thumb_list_model.h"
#include "ui/lists/thumb_load_queue.h"
#include "ui/mfc/window_core.h"

class QMimeData;

namespace tarveny {

class CAppDialog;

// The first line of a caption, followed by "..." when there are more.
std::string CaptionFirstLine(const std::string& caption);

// The list cells' background, and the frame behind each visible cell.
inline constexpr uint32_t kThumbListBackground = kListCellColor;  // RGB(243,248,251)
inline constexpr uint32_t kThumbCellBackground = 0xFFFFFE;  // RGB(254,255,255)
inline constexpr uint32_t kThumbSelectionColor = 0x00FFFF;  // yellow

// The mime type of rows dragged out of a thumbnail list: the rows, one per line; the drag's
// source is the list.
inline constexpr const char* kThumbRowsMimeType = "application/x-tarveny-thumb-rows";

// The sizes of a list's cells. The view lays them out in steps of cell + gap from the
// margins, in rows that wrap (as many cells as fit with the left margin on both sides) and
// scroll down, one row that scrolls sideways, or one column; the content ends a margin
// after the last step.
struct ThumbCellSizes {
    int32_t leftMargin = 15;
    int32_t topMargin = 15;
    int32_t cellWidth = 125;
    int32_t cellHeight = 105;
    int32_t columnGap = 20;
    // Space between rows; the caption is drawn inside it.
    int32_t rowGap = 30;
    int32_t captionHeight = 13;
    // A list of rows: one column whatever the width.
    bool singleColumn = false;
};

// The list of thumbnails every picture list of the program builds on: a QListView over a
// model of its items (ThumbListModel) whose delegate paints each cell as the derived list
// says, laid out by the view in a grid that scrolls down or one row that scrolls sideways,
// at the screen's device pixels. The view's selection model is the selection. The wheel
// (pixel deltas too) scrolls it, it takes the focus, the arrows, Home, End, Page Up and
// Down move and select, Ctrl+A selects all in a multi-selection list, and the derived
// lists give Enter, Delete and the tips their meaning.
//
// The owner fills it inside an update (ThumbListUpdate), then calls StartTimer: from then
// on the pictures of the items on screen are read by the thumbnail loader, visible ones
// first, then their neighbours.
class CThumbListCtrl : public QListView, public ThumbItemList, public ThumbLoadView {
public:
    CThumbListCtrl(CAppDialog* owner, bool horizontal, QWidget* parent = nullptr);
    // Cancels the loads, then deletes the items.
    ~CThumbListCtrl() override;

    // Starts reading the pictures.
    virtual void StartTimer();
    // Adds a picture-file item (125 × 105), selected or not.
    virtual CThumbItemBase* AddItem(const std::string& path, bool atFront, bool select);
    using ThumbItemList::InsertItem;
    // Inserts the item at the front or the end, selected or not, and returns it.
    CThumbItemBase* InsertItem(std::unique_ptr<CThumbItemBase> item, bool atFront, bool select);
    // Deletes every selected item; the others keep their order.
    void RemoveSelected();

    // The selection, held by the view's selection model. The anchor is the item a Shift
    // move selects from: the item selected last (by a click, a key, SelectOnly or
    // SetSelected), the first one after SelectAll.
    bool IsSelected(int32_t index) const;
    bool IsSelected(const CThumbItemBase& item) const { return IsSelected(RowOf(item)); }
    // Selects the item at that row (it becomes the anchor) or deselects it.
    void SetSelected(int32_t index, bool selected);
    // Selects that item only; its index, or -1 (all deselected) when it is not here.
    int32_t SelectOnly(const CThumbItemBase* item);
    void DeselectAll();
    void SelectAll();
    // Selects the run between the two items, both included, whichever comes first; with
    // only one of them here, from it to the end; with neither, nothing. Others keep their
    // selection.
    void SelectRange(const CThumbItemBase* first, const CThumbItemBase* second);
    // Leaves the anchor on a selected item: the first selected one when it is on none.
    void NormalizeAnchor();
    void ClearAnchors() { anchor_ = QPersistentModelIndex(); }
    // The anchor's row, or -1.
    int32_t GetAnchorIndex() const { return anchor_.isValid() ? anchor_.row() : -1; }
    int32_t GetSelectedCount() const;
    int32_t GetFirstSelectedIndex() const;
    CThumbItemBase* GetFirstSelectedItem() const { return GetItem(GetFirstSelectedIndex()); }

    // An update of the items: the view lays them out at EndUpdate (the outermost one),
    // which recomputes the scroll range. The lock arguments are kept for the callers;
    // items live on the interface thread only.
    void BeginUpdate(bool lock = true);
    void EndUpdate(bool unlock = true);

    void PauseLoading() { loads_.Pause(); }
    void ResumeLoading() { loads_.Resume(); }
    const ThumbLoadQueue& Loads() const { return loads_; }
    // Whether the loader should read this visible item before the other visible ones;
    // by default the selected ones.
    bool IsPreferredForLoading(const CThumbItemBase& item) const override { return IsSelected(RowOf(item)); }

    // The view's own scroll bars: positions in pixels, within 0 .. content size - client size.
    int32_t GetVScrollPos() const;
    int32_t GetHScrollPos() const;
    void SetVScrollPos(int32_t y);
    void SetHScrollPos(int32_t x);
    // Content height, client height and position.
    void GetVScrollInfo(int32_t* range, int32_t* page, int32_t* pos) const;
    void UpdateScrollRange();
    // Brings the item near the top-left corner.
    void ScrollToItem(int32_t index);
    // Moves the view by n cells along the list's axis (a strip's next and previous
    // buttons), clamped.
    void ScrollByItems(int32_t n);

    const ThumbCellSizes& Cells() const { return cells_; }
    // The cell of the item at that row, in client coordinates (empty for no such row).
    PixelRect CellRect(int32_t index) const;
    // The row whose cell (without its caption) holds the point, or -1.
    int32_t HitTest(PixelPoint point) const;
    // The row the view's rectangle of the item covers around its cell.
    PixelRect ExtentRect(int32_t index) const { return ExtentOfCell(CellRect(index)); }
    // The box of the grid and the extent drawn around the cell: what the view repaints and
    // brings into sight for the item.
    QRect visualRect(const QModelIndex& index) const override;
    // Shift or Ctrl clicks add to the selection.
    void SetMultiSelect(bool multiSelect);
    CAppDialog* GetOwner() const { return owner_; }

    // Verdana 13: the captions (bold) and the lists' texts.
    static LogFont GetNormalFont();
    static LogFont GetBoldFont();

    // Timers by id: OnTimer(id) every `milliseconds` until killed.
    void SetTimer(int32_t id, int32_t milliseconds) { core_.SetTimer(id, milliseconds); }
    void KillTimer(int32_t id) { core_.KillTimer(id); }
    bool HasTimer(int32_t id) const { return core_.HasTimer(id); }
    // One tick of a running timer (tests drive timers this way).
    void DeliverTimer(int32_t id);
    // Repaints the cells.
    void Invalidate();
    // The area the cells are drawn in (the view's viewport), in client coordinates.
    PixelRect GetClientRect() const;
    PixelPoint ClientToScreen(PixelPoint point) const;
    PixelPoint ScreenToClient(PixelPoint point) const;

    // Paints the item at that row (the delegate's call).
    void PaintRow(QPainter& painter, int32_t index);
    // A step of the grid: the cell and its gaps.
    QSize GridBox() const;
    // The view's item: the step less the view's spacing.
    QSize ItemBox() const;

    // The rows of a drag made by DragRows, and the list they come from while it lives
    // (null otherwise, or for a drag from elsewhere).
    static std::vector<int32_t> DraggedRows(const QMimeData* data);
    static CThumbListCtrl* DragSource(const QMimeData* data);
    // The rows as a drag carries them.
    QMimeData* MakeRowsData(const std::vector<int32_t>& rows) const;

    // ThumbLoadView
    std::pair<int32_t, int32_t> VisibleRows() const override;
    double LoadPixelRatio() const override;
    void OnItemLoaded(CThumbItemBase& item) override;

protected:
    // Sizes to change; the view lays the cells out again before it next paints.
    ThumbCellSizes& MutableCells();
    // Lays the cells out again now.
    void RelayoutCells();

    // Painting, in client coordinates: the background of the client area, each visible
    // item at its cell (clipped to CellClip), then what lies over the cells (drop bars,
    // bands).
    virtual void PaintBackground(QPainter& painter, const PixelRect& client);
    virtual void PaintItem(QPainter& painter, CThumbItemBase& item, int32_t index, const PixelRect& cell);
    virtual void PaintOverlay(QPainter& /*painter*/, const PixelRect& /*client*/) {}
    // Where cells may draw: the client area without the background's border.
    virtual PixelRect CellClip(const PixelRect& client) const;
    // All that an item draws and answers to around its cell.
    virtual PixelRect ExtentOfCell(const PixelRect& cell) const {
        return {cell.left - 4, cell.top - 4, cell.right + 4, cell.bottom + cells_.captionHeight + 5};
    }
    // The base look: the cell's frame, picture, caption and selection.
    void DrawCaption(QPainter& painter, const std::string& caption, const PixelRect& cell) const;

    // The mouse, in client coordinates, with the MK_ flags.
    virtual void OnLButtonDown(uint32_t flags, PixelPoint point);
    virtual void OnLButtonUp(uint32_t /*flags*/, PixelPoint /*point*/) {}
    virtual void OnLButtonDblClk(uint32_t /*flags*/, PixelPoint /*point*/) {}
    virtual void OnRButtonDown(uint32_t /*flags*/, PixelPoint /*point*/) {}
    virtual void OnRButtonUp(uint32_t /*flags*/, PixelPoint /*point*/) {}
    virtual void OnMouseMove(uint32_t /*flags*/, PixelPoint /*point*/) {}
    virtual void OnMouseLeave() {}
    virtual void OnTimer(int32_t /*id*/) {}
    // The tip of the point and the zone it holds for; empty for none.
    virtual std::string TipAt(PixelPoint /*point*/, PixelRect* /*zone*/) const { return {}; }

    // Keys. The arrows, Home, End, Page Up and Down moved the current item to `index`
    // (with MK_SHIFT, MK_CONTROL in `keys`): by default the item is selected alone, a
    // Shift move selects the run from the anchor in a multi-selection list and a Ctrl
    // move only moves the current item. Enter and Delete on the current item (-1: none),
    // and Ctrl+A, are the derived list's; true when taken.
    virtual void OnKeySelect(int32_t index, uint32_t keys);
    virtual bool OnEnterKey(int32_t /*index*/) { return false; }
    virtual bool OnDeleteKey(int32_t /*index*/) { return false; }
    virtual bool OnSelectAllKey();
    // The current item of the keys: where the arrows start from.
    int32_t CurrentRow() const;
    void SetCurrentRow(int32_t index);

    // The list's drags: a QDrag of the rows (kThumbRowsMimeType) with the picture 20
    // pixels up and left of the pointer; the action the drop took (IgnoreAction when no
    // one took it).
    Qt::DropAction DragRows(const std::vector<int32_t>& rows, const QImage& picture);

    // Qt
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The view's moves; a strip's keys all move along the strip, a page at a time for Page
    // Up and Down.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void doItemsLayout() override;
    // The scroll range takes in the margins after the last row (column).
    void updateGeometries() override;

    // ThumbItemList
    void OnStructureChanging(const ThumbItemsChange& change) override;
    void OnStructureChanged(const ThumbItemsChange& change) override;
    void OnItemChanged(CThumbItemBase& item) override;

private:
    // The item's row, or -1; from a table made again after the items changed.
    int32_t RowOf(const CThumbItemBase& item) const;
    void SelectRows(int32_t first, int32_t last, QItemSelectionModel::SelectionFlags how);

    bool IsHorizontal() const { return horizontal_; }
    int LayoutSpacing() const;
    // Where a cell lies from its item's corner.
    QPoint CellOffset() const;
    // The view's flow and spacing for the sizes.
    void ApplyCellSizes();

    CAppDialog* owner_;
    bool horizontal_;
    ThumbCellSizes cells_;
    bool multiSelect_ = false;
    WindowCore core_;
    ThumbListModel model_;
    ThumbCellDelegate delegate_;
    int32_t updateDepth_ = 0;
    bool destroying_ = false;
    // Fractions of a wheel step not yet scrolled.
    int32_t wheelRemainder_ = 0;
    QPersistentModelIndex anchor_;
    mutable std::unordered_map<const CThumbItemBase*, int32_t> rows_;
    mutable bool rowsKnown_ = false;
    // Declared last: its jobs are cancelled before anything they would report to goes.
    ThumbLoadQueue loads_;
};

// An update of a list's items for the scope: BeginUpdate() ... EndUpdate().
class ThumbListUpdate {
public:
    explicit ThumbListUpdate(CThumbListCtrl& list) : list_(list) { list_.BeginUpdate(true); }
    ~ThumbListUpdate() { list_.EndUpdate(true); }
    ThumbListUpdate(const ThumbListUpdate&) = delete;
    ThumbListUpdate& operator=(const ThumbListUpdate&) = delete;

private:
    CThumbListCtrl& list_;
};

}  // namespace tarveny
