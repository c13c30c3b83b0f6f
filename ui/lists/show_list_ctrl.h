#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/picture/picture.h"
#include "ui/lists/hover_tip.h"
#include "ui/lists/thumb_list_ctrl.h"

namespace tarveny {

class CShowThumbItem;
class DragImageWindow;
struct ShowFileDate;

// The tip of a show's path: the path from the parent of the documents folder on, cut at
// 65 characters and then "...".
std::string ShowTipPath(const std::string& path, const std::string& documentsFolder);
// The show lists' orders: by title (bytes, empty titles last) and by file date, newest
// first with dates up to 1 March 1980 01:01:01 last; equal ones keep their order.
bool ShowTitleBefore(const std::string& first, const std::string& second);
bool ShowDateBefore(const ShowFileDate& first, const ShowFileDate& second);

// The list of the user's saved shows on the main menu: each show's thumbnail on its frame
// with its title and date, an open and a delete zone, tips, dragging a show onto a show
// folder (MainMenuServices) and, in reorder mode, dragging a show to another place (the
// owner's OnItemMoved). With icons, an empty list shows its picture and a zone that
// starts a new show.
class CShowListCtrl : public CThumbListCtrl {
public:
    enum TipKind : int32_t { kNoTip = 0, kOpenTip = 1, kDeleteTip = 3, kPathTip = 4 };
    static constexpr int32_t kTipTimer = 16;

    CShowListCtrl(CAppDialog* owner, bool withIcons, bool reorder, bool noOpen, bool frameSelected,
                  QWidget* parent = nullptr);
    ~CShowListCtrl() override;

    // A show at the front or the end; the caller holds the list lock.
    CShowThumbItem* AddShow(const std::string& path, bool select, bool atFront);
    void SortByName();
    void SortByDate();
    void SetHoverItem(int32_t kind, PixelPoint point);
    void ClearHover();
    const HoverTip& Tip() const { return tip_; }
    const std::string& GetTipPath() const { return tipPath_; }
    void EnableTips(bool enabled) { tipsEnabled_ = enabled; }

    // The zones of the show at that index, in client coordinates.
    PixelRect HitArea(int32_t index) const;
    PixelRect OpenZone(int32_t index) const;
    PixelRect DeleteZone(int32_t index) const;
    // The zone that starts a new show in an empty list with icons; empty otherwise.
    PixelRect EmptyListZone() const;

protected:
    void OnPaint(CDC& dc) override;
    void OnLButtonDown(uint32_t flags, PixelPoint point) override;
    void OnLButtonDblClk(uint32_t flags, PixelPoint point) override;
    void OnMouseMove(uint32_t flags, PixelPoint point) override;
    void OnLButtonUp(uint32_t flags, PixelPoint point) override;
    void OnTimer(int32_t id) override;

    // The frame of the show at that index: where its background picture lies.
    PixelRect FrameRect(int32_t index) const;
    bool IsEmptyWithIcons() const { return withIcons_ && GetCount() == 0; }
    // The show picked up to be moved; the disc list's drag runs from the press on.
    void StartReorder(int32_t index, bool draggingAtOnce);
    void EndDrags();
    // A show is picked up to be moved (reorder mode).
    bool HasReorderSource() const { return draggedIndex_ >= 0; }

    Picture loadedBackground_;
    Picture waitingBackground_;
    Picture defaultPicture_;
    Picture emptyListPicture_;
    bool reorder_;
    bool noOpen_;

private:
    void PaintShow(CDC& dc, CThumbItemBase& item, int32_t index, const PixelRect& cell);
    void PaintDropPlace(CDC& dc);
    void TrackHover(PixelPoint point);
    void MoveShowDrag(PixelPoint point);
    void FinishReorder();

    bool frameSelected_;
    bool withIcons_;
    HoverTip tip_;
    std::string tipPath_;
    bool tipsEnabled_ = true;
    bool dropAfter_ = false;
    int32_t dropIndex_ = -1;
    bool dragging_ = false;
    int32_t draggedIndex_ = -1;
    PixelPoint mousePoint_;
    int32_t dragCandidate_ = -1;
    std::unique_ptr<DragImageWindow> dragImage_;
};

}  // namespace tarveny
