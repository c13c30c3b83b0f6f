#pragma once

// The look the dialogs share: the label text styles, the rounded boxes behind groups of
// controls and the colour gradients.

#include <cstdint>
#include <vector>

#include "platform/drawing/log_font.h"
#include "platform/drawing/pixel_rect.h"

namespace tarveny {

class CDC;
class CLinkLabel;

// One of the seventeen text styles: face, size in points, weight, underline, text colour
// and the colour of the emboss copy drawn one pixel up and left.
struct LabelStyle {
    const char* face = "Verdana";
    int32_t points = 9;
    bool bold = false;
    bool underline = false;
    uint32_t textColor = 0;
    bool emboss = false;
    uint32_t shadowColor = 0;
};
inline constexpr int32_t kLabelStyleCount = 17;
// The style of that number; nullptr outside 0..16.
const LabelStyle* FindLabelStyle(int32_t style);
// Gives the label the style (always transparent); a number outside 0..16 changes nothing.
void ApplyLabelStyle(CLinkLabel& label, int32_t style);

// Colours of the look (colour values: red in the low byte).
inline constexpr uint32_t kRoundBoxBorder = 0xC8BBA9;
inline constexpr uint32_t kRoundedPanelBorder = 0xF0CEBF;
inline constexpr uint32_t kListCellColor = 0xFBF8F3;

// The corner diameter of a round box of the style: 20 for 0 and 2, 50 for 1, 13 for 3,
// 20 for any other number.
int32_t RoundBoxCorner(int32_t style);
// A rounded box with a one-pixel border of kRoundBoxBorder filled with the colour; with
// fillFirst the whole rectangle is filled with the colour before (the corners too). The
// context's pen and brush are kept.
void DrawRoundBox(CDC& dc, const PixelRect& rect, int32_t style, uint32_t color, bool fillFirst);
// A panel with round corners of the diameter: the outline in kRoundedPanelBorder, the
// inside, one pixel smaller, in the colour.
void DrawRoundedPanel(CDC& dc, const PixelRect& rect, int32_t diameter, uint32_t color);

// The band of a gradient: its left and right edge and its colour.
struct GradientBand {
    int32_t left = 0;
    int32_t right = 0;
    uint32_t color = 0;

    bool operator==(const GradientBand&) const = default;
};
// A left-to-right gradient from colour1 to colour2 in at most `steps` bands, no more bands
// than the rectangle is wide (at least one); each band one pixel wider than its share so
// that no gap shows, the last reaching the right edge. Colours move per channel in 8.8
// fixed point.
std::vector<GradientBand> GradientBands(const PixelRect& rect, uint32_t colour1, uint32_t colour2,
                                        int32_t steps);
void DrawGradient(CDC& dc, const PixelRect& rect, uint32_t colour1, uint32_t colour2,
                  int32_t steps);

}  // namespace tarveny
