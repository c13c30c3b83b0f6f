/*
 * Keeps the fixed table of label styles and paints the rounded boxes, panels and gradients.
 * Applying a style looks its row up by number and pushes the values into the label one setter at a
 * time. The box and panel painters borrow the caller's drawing context: they select their own pen
 * and brush, draw, and select the previous ones again. A gradient is first worked out as plain
 * bands, without a context, and then filled band by band.
 */
#include "ui/controls/theme.h"

#include <algorithm>
#include <array>

#include "platform/drawing/cdc.h"
#include "ui/controls/link_label.h"

namespace tarveny {
namespace {

// The row index is the style number callers pass, so rows must keep their order. A row too many
// does not compile, but a missing one would silently leave a default LabelStyle at the end.
constexpr std::array<LabelStyle, kLabelStyleCount> kLabelStyles = {{
    {"Verdana", 14, false, false, 0x64C8FF, true, 0x0064FF},
    {"Comic Sans MS", 12, false, false, 0xFF9696, true, 0x800000},
    {"Comic Sans MS", 14, false, false, 0xFF9696, true, 0x800000},
    {"Verdana", 9, false, false, 0x323232, false, 0},
    {"Verdana", 9, true, false, 0x323232, false, 0},
    {"Verdana", 9, false, false, 0x600000, false, 0},
    {"Verdana", 9, false, false, 0x006000, false, 0},
    {"Verdana", 9, false, false, 0x003F69, false, 0},
    {"Verdana", 10, false, false, 0xFF9696, true, 0x800000},
    {"Verdana", 10, false, false, 0xFFCDCD, true, 0xFF6464},
    {"Verdana", 10, false, true, 0xFBF8F3, true, 0x000000},
    {"Verdana", 10, false, true, 0xFBF8F3, true, 0x600000},
    {"Verdana", 10, false, false, 0xCDCDFF, true, 0x6464FF},
    {"Verdana", 14, false, false, 0x649BCD, true, 0x6496C8},
    {"Verdana", 10, false, false, 0x3CA3CD, true, 0x003F69},
    {"Comic Sans MS", 10, true, false, 0x000000, false, 0},
    {"Verdana", 11, true, false, 0x323232, false, 0},
}};

// 8.8 fixed point channel of a colour value.
int32_t ChannelOf(uint32_t color, int shift) {
    // Signed, so that the difference of two channels may be negative in a gradient that gets
    // darker. Example: 0x64C8FF with shift 8 gives 0xC8 << 8 = 51200.
    return static_cast<int32_t>((color >> shift) & 0xFF) << 8;
}

// Drops the eight fraction bits of each channel. Nothing is masked, so each channel must lie in
// 0..0xFFFF or it would spill into its neighbour.
uint32_t ColorOfChannels(int32_t red, int32_t green, int32_t blue) {
    return static_cast<uint32_t>(red >> 8) | (static_cast<uint32_t>(green >> 8) << 8) |
           (static_cast<uint32_t>(blue >> 8) << 16);
}

}  // namespace

const LabelStyle* FindLabelStyle(int32_t style) {
    // Tested before the cast, which would turn a negative number into a huge index.
    if (style < 0 || style >= kLabelStyleCount) {
        return nullptr;
    }
    return &kLabelStyles[static_cast<size_t>(style)];
}

void ApplyLabelStyle(CLinkLabel& label, int32_t style) {
    const LabelStyle* entry = FindLabelStyle(style);
    if (entry == nullptr) {
        return;
    }
    label.SetTransparent(true);
    label.SetFontName(entry->face);
    label.SetFontSize(entry->points);
    label.SetFontBold(entry->bold);
    label.SetFontUnderline(entry->underline);
    label.SetTextColor(entry->textColor);
    if (entry->emboss) {
        label.SetShadowColor(entry->shadowColor);
    }
    // Called for plain styles too, so that a label changed from an embossed style to a plain one
    // loses its emboss.
    label.SetEmboss(entry->emboss, false);
}

int32_t RoundBoxCorner(int32_t style) {
    switch (style) {
        case 1:
            return 50;
        case 3:
            return 13;
        default:
            return 20;
    }
}

void DrawRoundBox(CDC& dc, const PixelRect& rect, int32_t style, uint32_t color, bool fillFirst) {
    if (fillFirst) {
        dc.FillSolidRect(rect, color);
    }
    const Pen oldPen = dc.SelectPen({PenStyle::Solid, 1, kRoundBoxBorder});
    const Brush oldBrush = dc.SelectBrush({BrushStyle::Solid, color});
    const int32_t corner = RoundBoxCorner(style);
    dc.RoundRect(rect, corner, corner);
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}

void DrawRoundedPanel(CDC& dc, const PixelRect& rect, int32_t diameter, uint32_t color) {
    // The outline is what remains of a first box in the border colour after a second one, a pixel
    // smaller on each side, covers it: 0,0,100,40 leaves 1,1,99,39 for the inside. Only the first
    // two selects return the caller's pen and brush.
    const Pen oldPen = dc.SelectPen({PenStyle::Solid, 1, kRoundedPanelBorder});
    const Brush oldBrush = dc.SelectBrush({BrushStyle::Solid, kRoundedPanelBorder});
    dc.RoundRect(rect, diameter, diameter);
    dc.SelectPen({PenStyle::Solid, 1, color});
    dc.SelectBrush({BrushStyle::Solid, color});
    dc.RoundRect({rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1}, diameter,
                 diameter);
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}

std::vector<GradientBand> GradientBands(const PixelRect& rect, uint32_t colour1, uint32_t colour2,
                                        int32_t steps) {
    const int32_t width = rect.Width();
    // At least one band, even for an empty rectangle or a step count of zero or less, so the
    // divisions below never divide by zero.
    const int32_t bands = std::max(1, std::min(steps, width));
    std::vector<GradientBand> result;
    result.reserve(static_cast<size_t>(bands));
    const int32_t red = ChannelOf(colour1, 0), green = ChannelOf(colour1, 8),
                  blue = ChannelOf(colour1, 16);
    // The step is the whole difference over the number of bands, so the last band lies one step
    // before colour2: red 0 to 255 in 4 bands steps by 16320 and ends at 48960 >> 8 = 191.
    const int32_t redStep = (ChannelOf(colour2, 0) - red) / bands;
    const int32_t greenStep = (ChannelOf(colour2, 8) - green) / bands;
    const int32_t blueStep = (ChannelOf(colour2, 16) - blue) / bands;
    for (int32_t band = 0; band < bands; ++band) {
        // Edges come from the full width each time, so rounding does not add up, and the product
        // is 64-bit so that it cannot overflow. Width 10 in 4 bands gives 0-3, 2-6, 5-8 and 7-10.
        const int32_t left = rect.left + static_cast<int32_t>(static_cast<int64_t>(width) * band /
                                                              bands);
        const int32_t right =
            band == bands - 1
                ? rect.right
                : rect.left +
                      static_cast<int32_t>(static_cast<int64_t>(width) * (band + 1) / bands) + 1;
        result.push_back({left, right,
                          ColorOfChannels(red + redStep * band, green + greenStep * band,
                                          blue + blueStep * band)});
    }
    return result;
}

void DrawGradient(CDC& dc, const PixelRect& rect, uint32_t colour1, uint32_t colour2,
                  int32_t steps) {
    // The bands must be filled from left to right: each one paints over the extra pixel of the
    // band before it.
    for (const GradientBand& band : GradientBands(rect, colour1, colour2, steps)) {
        dc.FillSolidRect({band.left, rect.top, band.right, rect.bottom}, band.color);
    }
}

}  // namespace tarveny
