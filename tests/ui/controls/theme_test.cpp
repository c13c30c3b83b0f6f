/*
 * Checks the looks shared by the dialogs: label styles, corner sizes, gradient bands and the
 * rounded box. The label tests apply a style number to a fresh CLinkLabel and read font and
 * colours back from it, while the corner and gradient tests look at returned values without
 * painting. The box test draws into a CMemDC and judges the result by single pixels. Each test
 * builds its own objects.
 */
#include "ui/controls/theme.h"

#include "platform/drawing/cmem_dc.h"
#include "ui/controls/link_label.h"

namespace tarveny {
namespace {

TEST(ThemeTest, TheSeventeenLabelStylesSetFaceSizeWeightAndColours) {
    struct StyleCase {
        int32_t style;
        const char* face;
        int32_t height;
        int32_t weight;
        bool underline;
        uint32_t text;
        bool emboss;
        uint32_t shadow;
    };
    const StyleCase cases[] = {
        {0, "Verdana", -19, FW_NORMAL, false, 0x64C8FF, true, 0x0064FF},
        {1, "Comic Sans MS", -16, FW_NORMAL, false, 0xFF9696, true, 0x800000},
        {3, "Verdana", -12, FW_NORMAL, false, 0x323232, false, 0},
        {4, "Verdana", -12, FW_BOLD, false, 0x323232, false, 0},
        {10, "Verdana", -13, FW_NORMAL, true, 0xFBF8F3, true, 0x000000},
        {15, "Comic Sans MS", -13, FW_BOLD, false, 0x000000, false, 0},
        {16, "Verdana", -15, FW_BOLD, false, 0x323232, false, 0},
    };
    for (const StyleCase& expected : cases) {
        SCOPED_TRACE(expected.style);
        CLinkLabel label;
        ApplyLabelStyle(label, expected.style);
        EXPECT_TRUE(label.IsTransparent());
        EXPECT_EQ(label.GetLogFont().faceName, expected.face);
        EXPECT_EQ(label.GetLogFont().height, expected.height);
        EXPECT_EQ(label.GetLogFont().weight, expected.weight);
        EXPECT_EQ(label.GetLogFont().underline, expected.underline);
        EXPECT_EQ(label.GetTextColor(), expected.text);
        EXPECT_EQ(label.IsEmbossed(), expected.emboss);
        // A row without emboss carries 0 as its shadow only to fill the field, so the shadow is
        // compared for embossed styles alone.
        if (expected.emboss) {
            EXPECT_EQ(label.GetShadowColor(), expected.shadow);
            EXPECT_FALSE(label.IsEmbossDownRight()) << "the shadow goes up and left";
        }
    }
    // The rows above sample the table value by value; this loop only makes sure that no number
    // below kLabelStyleCount lacks an entry.
    for (int32_t style = 0; style < kLabelStyleCount; ++style) {
        EXPECT_NE(FindLabelStyle(style), nullptr);
    }
}

TEST(ThemeTest, AStyleOutsideTheTableChangesNothing) {
    CLinkLabel label;
    const LogFont before = label.GetLogFont();
    // 17 lies just past the last style and -1 just before the first. Neither may touch the font or
    // set transparency, which every style in the rows above turns on.
    ApplyLabelStyle(label, 17);
    ApplyLabelStyle(label, -1);
    EXPECT_EQ(label.GetLogFont(), before);
    EXPECT_FALSE(label.IsTransparent());
    EXPECT_EQ(FindLabelStyle(17), nullptr);
}

TEST(ThemeTest, RoundBoxCornersByStyle) {
    EXPECT_EQ(RoundBoxCorner(0), 20);
    EXPECT_EQ(RoundBoxCorner(1), 50);
    EXPECT_EQ(RoundBoxCorner(2), 20);
    EXPECT_EQ(RoundBoxCorner(3), 13);
    // A style without a corner size of its own falls back to 20.
    EXPECT_EQ(RoundBoxCorner(9), 20);
}

TEST(ThemeTest, GradientBandsCoverTheRectangleFromColourToColour) {
    const std::vector<GradientBand> bands = GradientBands({10, 0, 110, 20}, 0x000000, 0xFFFFFF, 4);
    ASSERT_EQ(bands.size(), 4u);
    // The 100 pixels split into four steps of 25, and a band reaches one pixel into the next: 10
    // to 36, then 35 to 61. The last one stops at the rectangle's edge, 110.
    EXPECT_EQ(bands.front(), (GradientBand{10, 36, 0x000000}));
    EXPECT_EQ(bands[1], (GradientBand{35, 61, 0x3F3F3F}));
    EXPECT_EQ(bands.back().right, 110);
    // Band i takes i/4 of the way, so the last has 3 * 255 / 4 = 191 (0xBF) per channel and the
    // end colour itself is not reached.
    EXPECT_EQ(bands.back().color, 0xBFBFBF);
    // No more bands than pixels, and always one.
    EXPECT_EQ(GradientBands({0, 0, 3, 5}, 0, 0xFF, 100).size(), 3u);
    EXPECT_EQ(GradientBands({0, 0, 0, 5}, 0, 0xFF, 100).size(), 1u);
}

TEST(ThemeTest, RoundBoxFillsInsideItsBorderAndKeepsThePen) {
    CMemDC dc(nullptr, {0, 0, 60, 40}, CopyBack::Never);
    // The white ground is what the corner pixel is later compared with.
    dc.FillSolidRect({0, 0, 60, 40}, 0xFFFFFF);
    const Pen pen{PenStyle::Dot, 2, 0x123456};
    dc.SelectPen(pen);
    DrawRoundBox(dc, {0, 0, 60, 40}, 3, kListCellColor, false);
    EXPECT_EQ(dc.GetPixel(30, 20), kListCellColor);
    EXPECT_EQ(dc.GetPixel(30, 0), kRoundBoxBorder);
    EXPECT_EQ(dc.GetPixel(0, 0), 0xFFFFFFu) << "the corner stays outside the box";
    // SelectPen hands back the pen it replaces, so selecting an empty one reveals which pen the
    // drawing left selected.
    EXPECT_EQ(dc.SelectPen({}), pen);
}

}  // namespace
}  // namespace tarveny
