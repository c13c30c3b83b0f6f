#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "ui/lists/drag_grid_ctrl.h"

namespace tarveny {

// The entries of one package: in click mode a click (or Enter) chooses an entry (the
// package dialog's ChooseIndex); in drag mode an entry is dragged out and dropped on the
// page's movie (the package dialog's BeginDrag and OnItemDropped).
class CClipartListCtrl : public CDragGridCtrl {
public:
    CClipartListCtrl(CAppDialog* owner, bool clickMode, QWidget* parent = nullptr);
    ~CClipartListCtrl() override;

    // An entry's thumbnail (JPEG bytes).
    void AddEntry(std::span<const uint8_t> thumbnail, bool select, bool atFront);
    void DropAt(PixelPoint screenPoint, int32_t index) override;

protected:
    std::string TipText() const override;
    void OnLButtonDown(uint32_t flags, PixelPoint point) override;
    bool OnEnterKey(int32_t index) override;

private:
    bool clickMode_;
};

}  // namespace tarveny
