#pragma once

#include <cstdint>

#include "ui/mfc/cwnd.h"

namespace tarveny {

class CAppDialog;

// The slider's geometry on a client area from left to right: where the thumb's left edge
// lies for a position, and the position under a pointer's x. A maximum of 0 or a track of
// 25 pixels or less has no room to move: the thumb stays at the start, the position 0.
int32_t SliderThumbLeft(int32_t left, int32_t right, int32_t position, int32_t maximum);
int32_t SliderPositionAt(int32_t left, int32_t right, int32_t x, int32_t maximum);

// A horizontal slider drawn from the program's bitmap, range 0..maximum (10 at first).
// Dragging its thumb reports to the owner's OnSliderChanged: while dragging only when
// created with notify-while-dragging, and once more with final 1 on release.
class CSkinSlider : public CWnd {
public:
    CSkinSlider(CAppDialog* owner, bool notifyWhileDragging, QWidget* parent = nullptr);

    void SetRange(int32_t maximum);
    void SetPos(int32_t position);
    int32_t GetPos() const { return position_; }
    int32_t GetMaximum() const { return maximum_; }
    bool IsDragging() const { return dragging_; }
    void Enable(bool enabled);

protected:
    void OnPaint(CDC& dc) override;
    void OnLButtonDown(uint32_t flags, PixelPoint point) override;
    void OnLButtonUp(uint32_t flags, PixelPoint point) override;
    void OnMouseMove(uint32_t flags, PixelPoint point) override;

private:
    CAppDialog* owner_;
    bool enabled_ = true;
    int32_t position_ = 0;
    int32_t maximum_ = 10;
    bool notifyWhileDragging_;
    bool dragging_ = false;
};

}  // namespace tarveny
