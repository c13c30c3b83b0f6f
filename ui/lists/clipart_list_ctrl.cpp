#include "ui/lists/clipart_list_ctrl.h"

#include "ui/lists/buffer_thumb_item.h"
#include "ui/lists/clipart_package_dlg.h"
#include "ui/lists/drag_image_window.h"

namespace tarveny {
namespace {

constexpr uint32_t kClipartListWhite = 0xFFFFFF;

}  // namespace

CClipartListCtrl::CClipartListCtrl(CAppDialog* owner, bool clickMode, QWidget* parent)
    : CTipGridCtrl(owner, true,
                   {LogFont::Of("Verdana", 15, FW_BOLD), kClipartListWhite, 20, false, 8}, parent),
      clickMode_(clickMode) {
    MutableLayout().rowGap = 15;
}

CClipartListCtrl::~CClipartListCtrl() = default;

void CClipartListCtrl::AddEntry(std::span<const uint8_t> thumbnail, bool select, bool atFront) {
    auto item = std::make_unique<CBufferThumbItem>(thumbnail, 125, 105);
    if (select) {
        item->Select();
    }
    InsertItem(std::move(item), atFront);
}

std::string CClipartListCtrl::TipText() const {
    if (Tip().GetKind() != 1) {
        return {};
    }
    return clickMode_ ? "Click to insert" : "Drag to insert";
}

void CClipartListCtrl::OnLButtonDown(uint32_t /*flags*/, PixelPoint point) {
    ClearHover();
    const int32_t index = ChoosableItemAt(point);
    auto* package = dynamic_cast<CClipartPackageDlg*>(GetOwner());
    if (index >= 0) {
        SelectOnly(GetItem(index));
        if (clickMode_) {
            if (package != nullptr) {
                package->ChooseIndex(index);
            }
        } else {
            if (package != nullptr) {
                package->BeginDrag();
            }
            pressedIndex_ = index;
            SetCapture();
        }
    }
    Invalidate();
}

void CClipartListCtrl::OnMouseMove(uint32_t /*flags*/, PixelPoint point) {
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

void CClipartListCtrl::StartDrag() {
    const auto* entry = dynamic_cast<const CThumbItem*>(GetItem(pressedIndex_));
    if (entry == nullptr) {
        return;
    }
    dragImage_ = DragImageWindow::OfItem(*entry);
    SetCapture();
}

void CClipartListCtrl::OnLButtonUp(uint32_t /*flags*/, PixelPoint point) {
    if (pressedIndex_ < 0) {
        return;
    }
    const bool dropped = IsDragging();
    const int32_t index = pressedIndex_;
    EndDrag();
    auto* package = dynamic_cast<CClipartPackageDlg*>(GetOwner());
    const PixelPoint screen = ClientToScreen(point);
    if (dropped && package != nullptr && !package->GetWindowRect().Contains(screen)) {
        package->OnItemDropped(screen.x, screen.y, GetItem(index), index);
    }
}

void CClipartListCtrl::EndDrag() {
    dragImage_.reset();
    ReleaseCapture();
    pressedIndex_ = -1;
}

}  // namespace tarveny
