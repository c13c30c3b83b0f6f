#pragma once

#include <cstdint>
#include <string>

#include "platform/drawing/log_font.h"
#include "ui/controls/theme.h"
#include "ui/lists/thumb_item_list.h"
#include "ui/lists/thumb_layout.h"
#include "ui/lists/thumb_loader.h"
#include "ui/mfc/cwnd.h"

namespace tarveny {

class CAppDialog;

// The first line of a caption, followed by "..." when there are more.
std::string CaptionFirstLine(const std::string& caption);

// The list cells' background, and the frame behind each visible cell.
inline constexpr uint32_t kThumbListBackground = kListCellColor;  // RGB(243,248,251)
inline constexpr uint32_t kThumbCellBackground = 0xFFFFFE;  // RGB(254,255,255)
inline constexpr uint32_t kThumbSelectionColor = 0x00FFFF;  // yellow

// The owner-drawn list of thumbnails every picture list of the program builds on: a grid
// that scrolls down or one row that scrolls sideways, painted off screen, with a selection
// and a background loader that loads what the user sees (ThumbLoader).
//
// The owner fills it inside an update (ThumbListUpdate), then calls StartTimer: the
// repaint timer (id 0, 100 ms) repaints when the loader has loaded something. An item
// becomes eligible for loading once a paint has shown it.
class CThumbListCtrl : public CWnd, public ThumbItemList {
public:
    CThumbListCtrl(CAppDialog* owner, bool horizontal, QWidget* parent = nullptr);
    // Stops the loader (waiting for a load under way), then deletes the items.
    ~CThumbListCtrl() override;

    // Starts the repaint timer and the loader.
    virtual void StartTimer();
    // Adds a picture-file item (125 × 105), selected or not; the caller holds the lock.
    virtual CThumbItemBase* AddItem(const std::string& path, bool atFront, bool select);

    // An update of the items: BeginUpdate(true) takes the list lock; EndUpdate recomputes
    // the scroll range and, with unlock, releases it.
    void BeginUpdate(bool lock);
    void EndUpdate(bool unlock);
    void LockItems() { ListMutex().lock(); }
    void UnlockItems() { ListMutex().unlock(); }

    void PauseLoading() { loader_.Pause(); }
    void ResumeLoading() { loader_.Resume(); }
    ThumbLoader& Loader() { return loader_; }
    // Loads the item; always true.
    static bool LoadItem(CThumbItemBase& item);

    int32_t GetVScrollPos() const { return layout_.GetVScrollPos(); }
    int32_t GetHScrollPos() const { return layout_.GetHScrollPos(); }
    void SetVScrollPos(int32_t y);
    void SetHScrollPos(int32_t x);
    void GetVScrollInfo(int32_t* range, int32_t* page, int32_t* pos) const;
    void GetHScrollInfo(int32_t* range, int32_t* page, int32_t* pos) const;
    void UpdateScrollRange();
    // Brings the item near the top-left corner; callers repaint.
    void ScrollToItem(int32_t index);
    // Moves the view by n cells along the list's axis (a strip's next and previous
    // buttons), clamped; repaints.
    void ScrollByItems(int32_t n);

    const ThumbLayout& Layout() const { return layout_; }
    // Shift or Ctrl clicks add to the selection.
    void SetMultiSelect(bool multiSelect) { multiSelect_ = multiSelect; }
    bool IsMultiSelect() const { return multiSelect_; }
    CAppDialog* GetOwner() const { return owner_; }

    // Verdana 13: the captions (bold) and the lists' texts.
    static LogFont GetNormalFont();
    static LogFont GetBoldFont();

protected:
    // The repaint timer's tick: repaints when something asked for it.
    void OnTimer(int32_t id) override;

    ThumbLayout& MutableLayout() { return layout_; }
    // Marks whether the item's extent shows in the client rectangle, which makes it
    // eligible for loading; only the vertical extent counts, so every item of a strip
    // shows. True when it shows.
    static bool MarkShown(CThumbItemBase& item, const PixelRect& extent, const PixelRect& client);
    // Paints one visible item: its frame, picture, caption and selection.
    virtual void DrawCell(CDC& dc, CThumbItemBase& item, const PixelRect& cell);
    void DrawCaption(CDC& dc, const std::string& caption, const PixelRect& cell) const;
    // Four yellow one-pixel frames just inside the rectangle.
    static void DrawSelectionFrames(CDC& dc, const PixelRect& frame);

    void OnPaint(CDC& dc) override;
    void OnLButtonDown(uint32_t flags, PixelPoint point) override;
    void OnSize(int32_t width, int32_t height) override;

private:
    CAppDialog* owner_;
    ThumbLayout layout_;
    bool multiSelect_ = false;
    // Declared last: stopped and joined before anything it reads goes.
    ThumbLoader loader_;
};

// An update of a list's items for the scope: BeginUpdate(true) ... EndUpdate(true).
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
