#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/drawing/pixel_rect.h"
#include "ui/mfc/cwnd.h"

namespace tarveny {

class CAppDialog;

// The palette: 12 hue columns and a grey column, 5 lightness rows each.
inline constexpr int32_t kPaletteColumns = 13;
inline constexpr int32_t kPaletteRows = 5;
// The colour value of a cell.
uint32_t PaletteColor(int32_t column, int32_t row);
// A cell's rectangle in a grid whose client area starts at (left, top): 14 × 13 pixels,
// neighbours overlapping by one pixel.
PixelRect PaletteCellRect(int32_t left, int32_t top, int32_t column, int32_t row);
PixelRect ColorSwatchRect(int32_t left, int32_t top);
PixelRect CustomCellRect(int32_t left, int32_t top);
// The cells a click at the point takes, in order: the columns left to right and, within a
// column, the rows down to the first that holds the point. The last one's colour ends as
// the current one; on the overlap of two columns that is the right one, of two rows the
// upper one.
std::vector<uint32_t> PaletteColorsTakenAt(int32_t left, int32_t top, PixelPoint point);

// The colour palette of the colour pop-up: the current colour, a "Custom" cell for any
// colour, and the cells. Every colour taken makes the owner Apply.
class CColorGrid : public CWnd {
public:
    // Picks a custom colour starting from the current one; nothing when cancelled.
    using CustomColorChooser = std::function<std::optional<uint32_t>(QWidget*, uint32_t)>;

    explicit CColorGrid(CAppDialog* owner, QWidget* parent = nullptr);

    void SetColor(uint32_t color);
    uint32_t GetColor() const { return color_; }
    // Tests choose custom colours without the colour dialog.
    void SetCustomColorChooser(CustomColorChooser chooser) { chooser_ = std::move(chooser); }

protected:
    void OnPaint(CDC& dc) override;
    void OnLButtonDown(uint32_t flags, PixelPoint point) override;
    void OnMouseMove(uint32_t flags, PixelPoint point) override;

private:
    void TakeColor(uint32_t color);

    CAppDialog* owner_;
    uint32_t color_ = 0xFFFFFF;
    CustomColorChooser chooser_;
};

}  // namespace tarveny
