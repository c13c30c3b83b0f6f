#pragma once

#include <cstdint>

#include "ui/lists/tip_grid_ctrl.h"

class QWidget;

namespace tarveny {

// A tip grid whose items are dragged out of it onto a page: a pressed item starts a drag
// (QDrag) once the mouse moves with the button held; the widget that takes the drop (made
// ready by AcceptDropsOn) hands the screen point back to the grid (DropAt). Without a press
// the mouse only hovers (and clears the selection off the items).
class CDragGridCtrl : public CTipGridCtrl {
public:
    CDragGridCtrl(CAppDialog* owner, bool captions, Look look, QWidget* parent = nullptr);
    ~CDragGridCtrl() override;

    // Makes the widget take the items dragged out of the grids.
    static void AcceptDropsOn(QWidget& target);

    bool IsDragging() const { return dragging_; }
    int32_t GetPressedIndex() const { return pressedIndex_; }
    // The item at `index`, dragged out of this grid, was dropped at the screen point.
    virtual void DropAt(PixelPoint screenPoint, int32_t index) = 0;

protected:
    // The item a drag may start from.
    void PressItem(int32_t index, PixelPoint point);
    void OnMouseMove(uint32_t flags, PixelPoint point) override;
    void OnLButtonUp(uint32_t flags, PixelPoint point) override;

private:
    int32_t pressedIndex_ = -1;
    PixelPoint pressPoint_;
    bool dragging_ = false;
};

}  // namespace tarveny
