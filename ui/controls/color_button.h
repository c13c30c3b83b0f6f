#pragma once

#include <cstdint>

#include "ui/mfc/cwnd.h"

namespace tarveny {

class CAppDialog;

// A colour swatch that opens the colour pop-up under itself. A colour chosen there becomes
// the swatch's and the owner applies; a live swatch takes each colour while the pop-up
// stays open. The owner's pop-up flag is set while the pop-up runs.
class CColorButton : public CWnd {
public:
    CColorButton(CAppDialog* owner, bool live, QWidget* parent = nullptr);

    void SetColor(uint32_t color);
    uint32_t GetColor() const { return color_; }
    void Enable(bool enabled);
    bool IsEnabled() const { return enabled_; }
    bool IsLive() const { return live_; }

protected:
    void OnPaint(CDC& dc) override;
    void OnLButtonDown(uint32_t flags, PixelPoint point) override;

private:
    CAppDialog* owner_;
    uint32_t color_ = 0xFFFFFF;
    bool enabled_ = true;
    bool live_;
};

}  // namespace tarveny
