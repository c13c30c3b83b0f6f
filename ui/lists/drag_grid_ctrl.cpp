#include "ui/lists/drag_grid_ctrl.h"

#include <utility>

#include "ui/lists/drag_image_window.h"
#include "ui/lists/thumb_item.h"

namespace tarveny {

CDragGridCtrl::CDragGridCtrl(CAppDialog* owner, bool captions, Look look, QWidget* parent)
    : CTipGridCtrl(owner, captions, std::move(look), parent) {}

CDragGridCtrl::~CDragGridCtrl() = default;

void CDragGridCtrl::PressItem(int32_t index) {
    pressedIndex_ = index;
    SetCapture();
}

void CDragGridCtrl::OnMouseMove(uint32_t /*flags*/, PixelPoint point) {
    if (pressedIndex_ < 0) {
        ReleaseCapture();
        TrackHover(point);
        if (ItemAt(point) < 0) {
            DeselectAll();
        }
        return;
    }
    if (!IsDragging()) {
        StartDrag();
    }
    if (IsDragging()) {
        dragImage_->MoveTo(ClientToScreen(point));
    }
}

void CDragGridCtrl::StartDrag() {
    const auto* item = dynamic_cast<const CThumbItem*>(GetItem(pressedIndex_));
    if (item == nullptr) {
        return;
    }
    dragImage_ = DragImageWindow::OfItem(*item);
    // The grid keeps the mouse while the picture follows it over the page.
    SetCapture();
}

std::optional<CDragGridCtrl::DragEnd> CDragGridCtrl::EndPress() {
    if (pressedIndex_ < 0) {
        return std::nullopt;
    }
    const DragEnd end{pressedIndex_, IsDragging()};
    dragImage_.reset();
    ReleaseCapture();
    pressedIndex_ = -1;
    return end;
}

}  // namespace tarveny
