#pragma once

#include <cstdint>
#include <functional>

#include "ui/mfc/cwnd.h"

namespace tarveny {

// The template creator's three panel tabs (Photos, Text, Accessories) over the white
// panel: the strip's bitmap at the top left, the panel below it framed in black on its
// left, bottom and right and along its top from the strip's end to the right side. A
// click in the strip selects a panel by thirds of the strip's width and calls back.
class CEditPanelTabView : public CWnd {
public:
    enum Panel : int32_t { kPhotosPanel = 0, kTextPanel = 1, kAccessoriesPanel = 2 };
    static constexpr uint32_t kBackground = 0xFFFFFE;

    explicit CEditPanelTabView(std::function<void(int32_t panel)> onSelect, QWidget* parent = nullptr);

    void SetPanel(int32_t panel);
    int32_t GetPanel() const { return panel_; }
    // A disabled view ignores clicks.
    void Enable(bool enabled) { enabled_ = enabled; }
    bool IsEnabled() const { return enabled_; }
    // The bitmap shown for a panel: 227 Photos, 228 Text, 226 Accessories.
    static int32_t BitmapOf(int32_t panel);

protected:
    void OnPaint(CDC& dc) override;
    void OnLButtonDown(uint32_t flags, PixelPoint point) override;

private:
    std::function<void(int32_t panel)> onSelect_;
    int32_t panel_ = kPhotosPanel;
    bool enabled_ = true;
};

}  // namespace tarveny
