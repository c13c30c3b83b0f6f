#pragma once

#include <string>

#include "ui/lists/tip_grid_ctrl.h"

namespace tarveny {

// The grid of the package picker: the component packages of a folder; the cell under the
// mouse is selected and a click chooses it (through the picker's OnItemClicked).
class CPickerGrid : public CTipGridCtrl {
public:
    CPickerGrid(CAppDialog* owner, bool captions, QWidget* parent = nullptr);

    // A package at the front or the end; the caller holds the list lock.
    void AddPackage(const std::string& path, bool atFront);

protected:
    std::string TipText() const override;
    void OnMouseMove(uint32_t flags, PixelPoint point) override;
    void OnLButtonDown(uint32_t flags, PixelPoint point) override;
};

}  // namespace tarveny
