#pragma once

#include <QTimer>

#include <cstdint>
#include <string>

#include "ui/lists/list_skin.h"
#include "ui/lists/thumb_list_ctrl.h"

namespace tarveny {

class CShowThumbItem;
class MainMenuServices;
struct ShowFileDate;

// The tip of a show's path: the path from the parent of the documents folder on, cut at
// 65 characters and then "...".
std::string ShowTipPath(const std::string& path, const std::string& documentsFolder);
// The show lists' orders: by title (bytes, empty titles last) and by file date, newest
// first with dates up to 1 March 1980 01:01:01 last; equal ones keep their order.
bool ShowTitleBefore(const std::string& first, const std::string& second);
bool ShowDateBefore(const ShowFileDate& first, const ShowFileDate& second);

// The list of the user's saved shows on the main menu: each show's thumbnail on its card
// with its title and date and its Open and Delete buttons, tips, dragging a show onto a
// show folder (MainMenuServices, the folder list takes the drop) and, in reorder mode,
// dragging a show to another place (the owner's OnItemMoved). With icons, an empty list
// shows its picture with a "new show" button, which starts a new show. Enter opens the
// current show and Delete deletes it.
class CShowListCtrl : public CThumbListCtrl {
public:
    CShowListCtrl(CAppDialog* owner, bool withIcons, bool reorder, bool noOpen, bool frameSelected,
                  QWidget* parent = nullptr);
    ~CShowListCtrl() override;

    // A show at the front or the end.
    CShowThumbItem* AddShow(const std::string& path, bool select, bool atFront);
    void SortByName();
    void SortByDate();
    void EnableTips(bool enabled) { tipsEnabled_ = enabled; }
    std::string TipAt(PixelPoint point, PixelRect* zone) const override;

    // The zones of the show at that index, in client coordinates.
    PixelRect HitArea(int32_t index) const;
    PixelRect OpenZone(int32_t index) const;
    PixelRect DeleteZone(int32_t index) const;
    // The zone that starts a new show in an empty list with icons; empty otherwise.
    PixelRect EmptyListZone() const;
    // Where a reordered show would go now; -1 when no place is found.
    int32_t GetDropIndex() const { return dropIndex_; }

    // Where a reorder drag scrolls the list now (setAutoScroll: 15 pixels every 100 ms while the
    // pointer stays within autoScrollMargin of the top or bottom), and whether its timer runs.
    enum class AutoScroll : int32_t { None = 0, Up = 1, Down = 2 };
    AutoScroll GetAutoScroll() const { return autoScroll_; }
    bool IsAutoScrolling() const { return autoScrollTimer_.isActive(); }

protected:
    void PaintBackground(QPainter& painter, const PixelRect& client) override;
    void PaintItem(QPainter& painter, CThumbItemBase& item, int32_t index, const PixelRect& cell) override;
    void PaintOverlay(QPainter& painter, const PixelRect& client) override;
    PixelRect CellClip(const PixelRect& client) const override;
    PixelRect ExtentOfCell(const PixelRect& cell) const override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool OnEnterKey(int32_t index) override;
    bool OnDeleteKey(int32_t index) override;

    // Reordering: the view's own drops.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    // Where a click (or a double click) picks the show at that index.
    virtual PixelRect ClickArea(int32_t index, bool doubleClick) const;
    // The show at that index, selected alone, is opened (a double click, Enter); false when
    // the list opens nothing.
    virtual bool OpenShow(int32_t index);
    // Whether the cards show their Open and Delete buttons.
    virtual bool HasCardButtons() const { return !reorder_; }
    // One step of the reorder drag's scrolling (the timer's).
    void AutoScrollTick();

    SkinPicture loadedBackground_;
    SkinPicture waitingBackground_;
    SkinPicture defaultPicture_;
    SkinPicture emptyListPicture_;
    bool reorder_;
    bool noOpen_;

private:
    // The tips: over the Open button, the Delete button, elsewhere on a card.
    enum class Zone { None, Open, Delete, Card };

    PixelRect FrameOfCell(const PixelRect& cell) const;
    bool IsEmptyWithIcons() const { return withIcons_ && GetCount() == 0; }
    // The loaded show whose area holds the point, or -1.
    int32_t LoadedShowAt(PixelPoint point, bool doubleClick) const;
    // The show whose hit area holds the point (-1: none) and the zone of the point there.
    Zone ZoneAt(PixelPoint point, int32_t* index) const;
    // Takes a reorder drag of the list's own: the dragged show and its drop place; false (the
    // event ignored) for any other drag.
    bool FollowReorderDrag(QDropEvent& event);
    // Finds where a reordered show would go for the point (the drop bar's place).
    void FindDropPlace(PixelPoint point);
    void EndDrags();
    MainMenuServices* Menu() const;

    bool frameSelected_;
    bool withIcons_;
    bool tipsEnabled_ = true;
    bool dropAfter_ = false;
    int32_t dropIndex_ = -1;
    // The show being reordered while its drag is over the list.
    int32_t draggedIndex_ = -1;
    // The show pressed on: picked up to be dragged onto a folder, or reordered.
    int32_t pressedIndex_ = -1;
    PixelPoint pressPoint_;
    // The card button under the mouse: its show and zone; the new-show button's hover.
    int32_t hotIndex_ = -1;
    Zone hotZone_ = Zone::None;
    bool emptyZoneHot_ = false;
    QTimer autoScrollTimer_;
    AutoScroll autoScroll_ = AutoScroll::None;
};

}  // namespace tarveny
