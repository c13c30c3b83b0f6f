#pragma once

#include <cstdint>

#include "ui/controls/scroll_bar_geometry.h"
#include "ui/mfc/cwnd.h"

namespace tarveny {

class CAppDialog;

// A horizontal or vertical scroll bar drawn from the program's bitmap: two arrows that
// step by 15 and repeat while held (timer 19, every 100 ms), and a thumb to drag. Every
// change made with the mouse stays within 0..range - page and reaches the owner's
// OnHScrollBar or OnVScrollBar with code 4.
class CSkinScrollBar : public CWnd {
public:
    static constexpr int32_t kRepeatTimerId = 19;
    static constexpr int32_t kRepeatMilliseconds = 100;
    static constexpr int32_t kScrollCode = 4;

    CSkinScrollBar(CAppDialog* owner, bool horizontal, QWidget* parent = nullptr);

    // Range (the maximum), page and position; a position beyond range - page is reduced.
    void SetScrollInfo(int32_t range, int32_t page, int32_t position);
    int32_t GetRange() const { return range_; }
    int32_t GetPage() const { return page_; }
    int32_t GetPos() const { return position_; }
    // Sets the position as it is.
    void SetScrollPos(int32_t position);
    void Enable(bool enabled);
    bool IsHorizontal() const { return horizontal_; }
    ScrollBarLayout CurrentLayout() const;

protected:
    void OnPaint(CDC& dc) override;
    void OnLButtonDown(uint32_t flags, PixelPoint point) override;
    void OnLButtonUp(uint32_t flags, PixelPoint point) override;
    void OnMouseMove(uint32_t flags, PixelPoint point) override;
    void OnTimer(int32_t id) override;

private:
    enum class DragMode { None = 1, FirstArrow, SecondArrow, Thumb };

    void StepArrow();
    void TellOwner();

    CAppDialog* owner_;
    bool horizontal_;
    bool enabled_ = true;
    DragMode mode_ = DragMode::None;
    int32_t page_ = 0;
    int32_t position_ = 0;
    int32_t range_ = 0;
    int32_t dragStartPosition_ = 0;
    PixelPoint dragStartPoint_;
};

}  // namespace tarveny
