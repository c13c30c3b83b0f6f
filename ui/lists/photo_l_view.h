#pragma once

#include <cstdint>
#include <vector>

#include "core/picture/picture.h"
#include "ui/lists/hover_tip.h"
#include "ui/lists/photo_strip_options.h"
#include "ui/lists/photo_strip_rules.h"
#include "ui/lists/thumb_list_ctrl.h"

namespace tarveny {

class CSlotThumbItem;
class PhotoSlot;
class TextItem;

// The grid of the show's photos that the collect-photos, decorate, print and wallpaper
// pages and the transition editor embed: each cell a photo slot with its caption. On top
// of the thumbnail list it paints cell pictures, captions, corner brackets on the current
// photo and frames on the marked ones; Ctrl and Shift clicks mark photos, photos can be
// dragged to a new place (with auto-scroll near the edges), and in check-box mode each
// photo has a check box with a hover tip.
//
// The owner hears of it through Apply (every press), OnItemDoubleClicked (a photo made
// current, or null), OnItemSelected (a check box toggled), OnItemMoved and UpdateScrollBars.
class CPhotoLView : public CThumbListCtrl {
public:
    static constexpr int32_t kAutoScrollTimer = 13;
    static constexpr int32_t kAutoScrollMilliseconds = 100;
    static constexpr int32_t kHoverMilliseconds = 200;
    static constexpr const char* kCheckTip = "Check to print photo";

    CPhotoLView(CAppDialog* owner, const PhotoStripOptions& options, QWidget* parent = nullptr);

    // A photo slot with its caption item (may be null); selected makes it the current and
    // a marked photo. The caller holds the list lock.
    CSlotThumbItem* AddItem(PhotoSlot& slot, const TextItem* caption, bool selected, bool atFront);
    CSlotThumbItem* GetSlotItem(int32_t index) const;
    CSlotThumbItem* FindItemBySlot(const PhotoSlot* slot) const;

    // Clicks select only while selectable; with input off every mouse event is ignored.
    void SetSelectable(bool selectable) { selectable_ = selectable; }
    void EnableInput(bool enable) { inputEnabled_ = enable; }
    bool IsSelectable() const { return selectable_; }
    bool IsInputEnabled() const { return inputEnabled_; }

    int32_t GetCheckedCount() const;
    // n when at least n + 1 photos are checked, else -1.
    int32_t FindChecked(int32_t n) const;

    const PhotoStripOptions& Options() const { return options_; }
    bool IsDragging() const { return dragging_; }
    PhotoAutoScroll GetAutoScroll() const { return autoScroll_; }
    // Where the dragged photo would land now; no target when no drag is under way.
    PhotoDrop CurrentDrop() const;
    bool IsTipShown() const { return tip_.IsShown(); }
    // The tip's box for the present hover point.
    PixelRect TipRect() const;

protected:
    void OnPaint(CDC& dc) override;
    void OnLButtonDown(uint32_t flags, PixelPoint point) override;
    void OnLButtonUp(uint32_t flags, PixelPoint point) override;
    void OnMouseMove(uint32_t flags, PixelPoint point) override;
    void OnTimer(int32_t id) override;

private:
    void ApplyLayoutOptions();
    std::vector<VisiblePhotoCell> VisibleCells() const;
    void MarkVisibility(const PixelRect& client);
    void DrawPhotoCell(CDC& dc, CSlotThumbItem& item, const PixelRect& cell) const;
    void DrawCaption(CDC& dc, const CSlotThumbItem& item, const PixelRect& area) const;
    void DrawSelectionMarks(CDC& dc, const CSlotThumbItem& item, const PixelRect& cell) const;
    void DrawTip(CDC& dc) const;
    // The loaded photo whose check box holds the point while the strip is selectable, or -1.
    int32_t CheckBoxAt(PixelPoint point) const;
    bool ToggleCheckBox(int32_t index);
    void ClickPhoto(int32_t index, uint32_t flags);
    void DragTo(PixelPoint point);
    void HoverAt(PixelPoint point);
    void ClearHover();
    void FinishDrag();
    void StepAutoScroll();

    PhotoStripOptions options_;
    Picture normalPicture_;
    Picture notLoadedPicture_;
    Picture checkedPicture_;
    bool selectable_ = true;
    bool inputEnabled_ = true;
    int32_t pressed_ = -1;
    bool dragging_ = false;
    PixelPoint dragPoint_;
    PhotoAutoScroll autoScroll_ = PhotoAutoScroll::None;
    HoverTip tip_;
};

}  // namespace tarveny
