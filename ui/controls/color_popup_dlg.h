#pragma once

#include <cstdint>

#include "ui/dialogs/app_dialog.h"

namespace tarveny {

class CColorButton;
class CColorGrid;

// The colour pop-up: the palette below its anchor rectangle (above it when there is no
// room below). A colour taken in the grid ends the pop-up with IDOK, or, with a live
// button, goes straight to the button and the pop-up stays open; either way the owner
// applies. Close ends it with IDCANCEL.
class CColorPopupDlg : public CAppDialog {
public:
    CColorPopupDlg(CAppDialog* owner, const PixelRect& anchor, CColorButton* liveButton);

    void SetColor(uint32_t color) { color_ = color; }
    uint32_t GetColor() const { return color_; }
    CColorGrid* GetGrid() const { return grid_; }

    void Apply() override;
    void UpdateControls() override;
    void OnCommand(int32_t id, int32_t code) override;

protected:
    bool OnInitDialog() override;
    void showEvent(QShowEvent* event) override;

private:
    CAppDialog* owner_;
    PixelRect anchor_;
    CColorButton* liveButton_;
    uint32_t color_ = 0xFFFFFF;
    CColorGrid* grid_ = nullptr;
};

}  // namespace tarveny
