#pragma once

#include <string>

#include "ui/lists/tip_grid_ctrl.h"

namespace tarveny {

// The grid of the package picker: the component packages of a folder; the cell under the
// mouse (or the arrow keys) is selected and a click (or Enter) chooses it (through the
// picker's OnItemClicked).
class CPickerGrid : public CTipGridCtrl {
public:
    CPickerGrid(CAppDialog* owner, bool captions, QWidget* parent = nullptr);

    // A package at the front or the end.
    void AddPackage(const std::string& path, bool atFront);

protected:
    std::string TipText() const override { return "Click to select"; }
    void OnMouseMove(uint32_t flags, PixelPoint point) override;
    void OnLButtonDown(uint32_t flags, PixelPoint point) override;
    bool OnEnterKey(int32_t index) override;

private:
    void Choose(int32_t index, PixelPoint point);
};

}  // namespace tarveny
