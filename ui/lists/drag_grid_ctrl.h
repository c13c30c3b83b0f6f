#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "ui/lists/tip_grid_ctrl.h"

namespace tarveny {

class DragImageWindow;

// A tip grid whose items are dragged out of it: a pressed item starts a drag at the first
// move of the mouse, its picture following the mouse while the grid keeps it; without a
// press the mouse only hovers (and clears the selection off the items).
class CDragGridCtrl : public CTipGridCtrl {
public:
    // The pressed item and whether it was dragged, when a press ends.
    struct DragEnd {
        int32_t index;
        bool dropped;
    };

    CDragGridCtrl(CAppDialog* owner, bool captions, Look look, QWidget* parent = nullptr);
    ~CDragGridCtrl() override;

    bool IsDragging() const { return dragImage_ != nullptr; }
    const DragImageWindow* GetDragImage() const { return dragImage_.get(); }

protected:
    // The item a drag may start from; the grid keeps the mouse.
    void PressItem(int32_t index);
    void OnMouseMove(uint32_t flags, PixelPoint point) override;
    // Ends the press and the drag, letting the mouse go; nothing when no item was pressed.
    std::optional<DragEnd> EndPress();

private:
    void StartDrag();

    int32_t pressedIndex_ = -1;
    std::unique_ptr<DragImageWindow> dragImage_;
};

}  // namespace tarveny
