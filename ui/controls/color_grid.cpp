/*
 * Draws a colour palette, finds the cells under the mouse and passes each colour taken to the
 * owner dialog. Painting, clicks and the cursor share the same rectangle functions, so the drawn
 * cells and the clickable ones stay aligned. Painting offsets them by the client corner while the
 * mouse handlers pass zero, so both agree only for a client area that starts at (0, 0). Colours
 * are packed with red in the low byte.
 */
#include "ui/controls/color_grid.h"

#include <QColor>
#include <QColorDialog>

#include <array>

#include "core/color/color_spaces.h"
#include "platform/drawing/cmem_dc.h"
#include "platform/drawing/text_format.h"
#include "ui/controls/theme.h"
#include "ui/dialogs/app_dialog.h"

namespace tarveny {
namespace {

// Hues on a 0 to 255 scale, one for each column but the grey one.
constexpr std::array<int32_t, 12> kPaletteHues = {0,   12,  21,  39,  59,  75,
                                                  120, 137, 162, 188, 200, 215};
constexpr std::array<int32_t, 5> kGreyLevels = {0, 63, 127, 191, 255};
constexpr double kPaletteSaturation = 240.0 / 255.0;

uint32_t ColorValueOf(int32_t red, int32_t green, int32_t blue) {
    return static_cast<uint32_t>(red) | (static_cast<uint32_t>(green) << 8) |
           (static_cast<uint32_t>(blue) << 16);
}

std::optional<uint32_t> ChooseWithColorDialog(QWidget* parent, uint32_t start) {
    const QColor chosen = QColorDialog::getColor(
        QColor(static_cast<int>(start & 0xFF), static_cast<int>((start >> 8) & 0xFF),
               static_cast<int>((start >> 16) & 0xFF)),
        parent, QStringLiteral("Custom colour"), QColorDialog::DontUseNativeDialog);
    // Qt returns an invalid colour when the dialog is cancelled.
    if (!chosen.isValid()) {
        return std::nullopt;
    }
    return ColorValueOf(chosen.red(), chosen.green(), chosen.blue());
}

}  // namespace

// Makes no range check: column must be 0 to 12 and row 0 to 4, or the table lookups run past their
// ends.
uint32_t PaletteColor(int32_t column, int32_t row) {
    if (column == kPaletteColumns - 1) {
        const int32_t grey = kGreyLevels[static_cast<size_t>(row)];
        return ColorValueOf(grey, grey, grey);
    }
    // Lightness rises down the column: 0.2, 0.3625, 0.525, 0.6875, 0.85.
    const Hsl hsl{static_cast<float>(kPaletteHues[static_cast<size_t>(column)] / 255.0),
                  static_cast<float>(kPaletteSaturation), static_cast<float>(0.2 + 0.1625 * row)};
    const RgbFraction rgb = HslToRgb(hsl);
    return ColorValueOf(static_cast<int32_t>(rgb.red * 255), static_cast<int32_t>(rgb.green * 255),
                        static_cast<int32_t>(rgb.blue * 255));
}

PixelRect PaletteCellRect(int32_t left, int32_t top, int32_t column, int32_t row) {
    // The steps are one less than the cell size, so neighbours share a border line: from left 0,
    // column 0 covers x 12 to 25 and column 1 starts at 25.
    return PixelRect::FromSize(left + 12 + 13 * column, top + 23 + 12 * row, 14, 13);
}

PixelRect ColorSwatchRect(int32_t left, int32_t top) {
    return {left + 12, top + 8, left + 113, top + 22};
}

PixelRect CustomCellRect(int32_t left, int32_t top) {
    return {left + 115, top + 8, left + 182, top + 22};
}

std::vector<uint32_t> PaletteColorsTakenAt(int32_t left, int32_t top, PixelPoint point) {
    std::vector<uint32_t> taken;
    for (int32_t column = 0; column < kPaletteColumns; ++column) {
        for (int32_t row = 0; row < kPaletteRows; ++row) {
            if (PaletteCellRect(left, top, column, row).Contains(point)) {
                taken.push_back(PaletteColor(column, row));
                // At y 35 with top 0, rows 0 and 1 both hold the point; stopping here keeps the
                // upper one. The outer loop goes on, so x 25 still yields columns 0 and 1.
                break;
            }
        }
    }
    return taken;
}

CColorGrid::CColorGrid(CAppDialog* owner, QWidget* parent)
    : CWnd(parent), owner_(owner), chooser_(ChooseWithColorDialog) {
    setFocusPolicy(Qt::NoFocus);
}

void CColorGrid::SetColor(uint32_t color) {
    color_ = color;
    update();
}

void CColorGrid::TakeColor(uint32_t color) {
    // Stored before Apply, because the pop-up's Apply reads it back through GetColor.
    color_ = color;
    if (owner_ != nullptr) {
        owner_->Apply();
    }
    update();
}

void CColorGrid::OnPaint(CDC& dc) {
    const PixelRect client = GetClientRect();
    {
        // The block ends before the caption is drawn: destroying the memory DC copies it to dc,
        // which would cover text drawn earlier.
        CMemDC memory(&dc, client, CopyBack::OnDestroy);
        memory.FillSolidRect(client, art::kDialogBackground);
        DrawRoundBox(memory, client, 0, kListCellColor, false);
        const PixelRect swatch = ColorSwatchRect(client.left, client.top);
        memory.FillSolidRect(swatch, color_);
        memory.FrameRect(swatch, 0x000000);
        const PixelRect custom = CustomCellRect(client.left, client.top);
        memory.FillSolidRect(custom, 0xFFFFFF);
        memory.FrameRect(custom, 0x000000);
        for (int32_t column = 0; column < kPaletteColumns; ++column) {
            for (int32_t row = 0; row < kPaletteRows; ++row) {
                const PixelRect cell = PaletteCellRect(client.left, client.top, column, row);
                memory.FillSolidRect(cell, PaletteColor(column, row));
                memory.FrameRect(cell, 0x000000);
            }
        }
    }
    PixelRect custom = CustomCellRect(client.left, client.top);
    dc.SetBkMode(BackgroundMode::Transparent);
    dc.SetTextColor(0x000000);
    dc.SelectLogFont(LogFont::Of("Verdana", 13, FW_THIN));
    dc.DrawText("Custom", custom, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CColorGrid::OnLButtonDown(uint32_t, PixelPoint point) {
    if (CustomCellRect(0, 0).Contains(point)) {
        // A cancelled chooser changes nothing and the owner does not apply.
        if (const std::optional<uint32_t> chosen = chooser_(this, color_)) {
            TakeColor(*chosen);
        }
        return;
    }
    for (uint32_t color : PaletteColorsTakenAt(0, 0, point)) {
        TakeColor(color);
    }
}

void CColorGrid::OnMouseMove(uint32_t, PixelPoint point) {
    const bool overCell = CustomCellRect(0, 0).Contains(point) ||
                          !PaletteColorsTakenAt(0, 0, point).empty();
    setCursor(overCell ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

}  // namespace tarveny
