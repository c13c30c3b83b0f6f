#pragma once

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
    // The tips: over the Open button, the Delete button, elsewhere on a card.
    enum TipKind : int32_t { kNoTip = 0, kOpenTip = 1, kDeleteTip = 3, kPathTip = 4 };

    CShowListCtrl(CAppDialog* owner, bool withIcons, bool reorder, bool noOpen, bool frameSelected,
                  QWidget* parent = nullptr);
    ~CShowListCtrl() override;

    // A show at the front or the end.
    CShowThumbItem* AddShow(const std::string& path, bool select, bool atFront);
    void SortByName();
    void SortByDate();
    void EnableTips(bool enabled) { tipsEnabled_ = enabled; }
    // The tip kind at a client point, and its text.
    TipKind TipKindAt(PixelPoint point) const;
    std::string TipAt(PixelPoint point, PixelRect* zone) const override;

    // The zones of the show at that index, in client coordinates.
    PixelRect HitArea(int32_t index) const;
    PixelRect OpenZone(int32_t index) const;
    PixelRect DeleteZone(int32_t index) const;
    // The zone that starts a new show in an empty list with icons; empty otherwise.
    PixelRect EmptyListZone() const;
    // Where a reordered show would go now; -1 when no place is found.
    int32_t GetDropIndex() const { return dropIndex_; }

protected:
    void PaintBackground(QPainter& painter, const PixelRect& client) override;
    void PaintItem(QPainter& painter, CThumbItemBase& item, int32_t index, const PixelRect& cell) override;
    void PaintOverlay(QPainter& painter, const PixelRect& client) override;
    PixelRect CellClip(const PixelRect& client) const override;
    PixelRect ExtentOfCell(const PixelRect& cell) const override;

    void OnLButtonDown(uint32_t flags, PixelPoint point) override;
    void OnLButtonDblClk(uint32_t flags, PixelPoint point) override;
    void OnMouseMove(uint32_t flags, PixelPoint point) override;
    void OnLButtonUp(uint32_t flags, PixelPoint point) override;
    void OnMouseLeave() override;
    bool OnEnterKey(int32_t index) override;
    bool OnDeleteKey(int32_t index) override;

    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // A reorder drag moved to the client point (auto-scrolling lists start here).
    virtual void OnReorderDragMove(PixelPoint point);
    virtual void OnReorderDragEnd();

    // The frame of the show at that index: where its background picture lies.
    PixelRect FrameRect(int32_t index) const;
    PixelRect FrameOfCell(const PixelRect& cell) const;
    bool IsEmptyWithIcons() const { return withIcons_ && GetCount() == 0; }
    // The show picked up to be moved; the drag begins at the first move with the button held.
    void StartReorder(int32_t index);
    void EndDrags();
    void SetPressPoint(PixelPoint point) { pressPoint_ = point; }
    // A show is picked up to be moved (reorder mode).
    bool HasReorderSource() const { return draggedIndex_ >= 0; }
    // Whether the cards show their Open and Delete buttons.
    virtual bool HasCardButtons() const { return !reorder_; }

    SkinPicture loadedBackground_;
    SkinPicture waitingBackground_;
    SkinPicture defaultPicture_;
    SkinPicture emptyListPicture_;
    bool reorder_;
    bool noOpen_;

private:
    void PaintShow(QPainter& painter, CThumbItemBase& item, int32_t index, const PixelRect& cell);
    // Finds where a reordered show would go for the point (the drop bar's place).
    void FindDropPlace(PixelPoint point);
    void StartShowDrag();
    void FinishReorder();
    MainMenuServices* Menu() const;

    bool frameSelected_;
    bool withIcons_;
    bool tipsEnabled_ = true;
    bool dropAfter_ = false;
    int32_t dropIndex_ = -1;
    bool dragging_ = false;
    int32_t draggedIndex_ = -1;
    PixelPoint mousePoint_;
    PixelPoint pressPoint_;
    int32_t dragCandidate_ = -1;
    // The card button under the mouse: its show and tip kind.
    int32_t hotIndex_ = -1;
    TipKind hotKind_ = kNoTip;
    bool emptyZoneHot_ = false;
};

}  // namespace tarveny
