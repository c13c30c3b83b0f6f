/*
 * Checks how a device context turns LogFont records into its own font, how it measures text, and
 * how the DrawText and TextOut settings place it. The drawing tests put text on a white
 * FormatSurface and look at the bounding box of the pixels that are no longer white. Positions are
 * compared with a few pixels of tolerance, because glyph shapes and smoothed edges do not fill
 * their cells exactly.
 */
#include "platform/drawing/cdc.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/drawing/cmem_dc.h"
#include "tests/support/drawing_probe.h"

namespace tarveny {
namespace {

using test::BoundsOfInk;
using test::colors::kWhite;

class FormatSurface : public CMemDC {
public:
    FormatSurface(int32_t width, int32_t height)
        : CMemDC(nullptr, {0, 0, width, height}, CopyBack::Never) {
        // A new bitmap is black, so without this fill the whole surface would count as ink.
        FillSolidRect({0, 0, width, height}, kWhite);
        SelectLogFont(LogFont::Of("Verdana", -13));
        SetBkMode(BackgroundMode::Transparent);
    }
};

TEST(CdcTextFormatTest, LogFontsMapOntoTheContextsFont) {
    FormatSurface dc(4, 4);
    dc.SelectLogFont(LogFont::Of("Verdana", -18, FW_THIN));
    // A negative height asks for the character height itself, so -18 becomes 18 pixels.
    EXPECT_EQ(dc.GetFont().pixelHeight, 18);
    EXPECT_EQ(dc.GetFont().weight, FW_NORMAL) << "thin weights draw regular";
    EXPECT_EQ(dc.GetFont().family, "Verdana");
    // Selecting returns the record that was replaced, with its sign kept: -18, not the 18 pixels
    // derived from it.
    const LogFont previous = dc.SelectLogFont(LogFont::Of("Arial", 18, FW_BOLD));
    EXPECT_EQ(previous.height, -18);
    EXPECT_LT(dc.GetFont().pixelHeight, 18) << "a positive height is the cell height";
    EXPECT_GT(dc.GetFont().pixelHeight, 12);
    EXPECT_EQ(dc.GetFont().weight, FW_BOLD);
}

TEST(CdcTextFormatTest, CalcRectMeasuresWithoutDrawing) {
    FormatSurface dc(200, 100);
    PixelRect single{10, 10, 200, 100};
    const int32_t height = dc.DrawText("Photos", single, DT_SINGLELINE | DT_CALCRECT);
    // DT_CALCRECT writes the measured size back into the rectangle. This one starts at (10, 10),
    // so only differences of its edges are compared.
    EXPECT_EQ(single.bottom - single.top, height);
    EXPECT_EQ(single.right - single.left, dc.GetTextExtent("Photos").width);
    PixelRect wrapped{0, 0, 60, 100};
    const int32_t twoLines =
        dc.DrawText("Photos become a show", wrapped, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_GE(twoLines, 2 * height);
    EXPECT_EQ(wrapped.right, 60) << "a word-wrapped text keeps its width";
    EXPECT_TRUE(BoundsOfInk(dc, {0, 0, 200, 100}, kWhite).IsEmpty());
}

TEST(CdcTextFormatTest, SingleLinesAlignHorizontallyAndVertically) {
    FormatSurface centred(200, 40);
    PixelRect area{0, 0, 200, 40};
    centred.DrawText("Ok", area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    const PixelRect ink = BoundsOfInk(centred, {0, 0, 200, 40}, kWhite);
    // Twice the distance of the ink's middle from the area's middle at 100, so 3 allows one and a
    // half pixels off centre.
    EXPECT_LE(std::abs((ink.left + ink.right) - 200), 3);
    EXPECT_LE(std::abs((ink.top + ink.bottom) - 40), 4);
    FormatSurface right(200, 40);
    // Ends ten pixels before the surface does, so text aligned to the bitmap instead of the
    // rectangle would show beyond 190.
    PixelRect rightArea{0, 0, 190, 40};
    right.DrawText("Ok", rightArea, DT_RIGHT | DT_SINGLELINE);
    const PixelRect rightInk = BoundsOfInk(right, {0, 0, 200, 40}, kWhite);
    EXPECT_GE(rightInk.right, 185);
    EXPECT_LE(rightInk.right, 190);
    EXPECT_LT(rightInk.top, 10) << "without DT_VCENTER the line starts at the top";
}

TEST(CdcTextFormatTest, EllipsisKeepsACutLineInsideTheRectangle) {
    // The surface is far wider than the 80 pixel rectangle, so text running over would be seen and
    // not lost at the bitmap's edge.
    FormatSurface dc(300, 20);
    PixelRect area{0, 0, 80, 20};
    dc.DrawText("A very long caption that does not fit", area, DT_SINGLELINE | DT_END_ELLIPSIS);
    const PixelRect ink = BoundsOfInk(dc, {0, 0, 300, 20}, kWhite);
    EXPECT_FALSE(ink.IsEmpty());
    EXPECT_LE(ink.right, 80);
}

TEST(CdcTextFormatTest, TextOutPlacesItsReferencePointAndTurns) {
    FormatSurface dc(200, 200);
    dc.SetTextAlign(TA_CENTER | TA_BASELINE);
    dc.TextOut(100, 100, "Show");
    const PixelRect ink = BoundsOfInk(dc, {0, 0, 200, 200}, kWhite);
    EXPECT_LE(std::abs((ink.left + ink.right) - 200), 3);
    // None of these letters reaches below the baseline at 100. The extra row leaves room for
    // smoothing.
    EXPECT_LE(ink.bottom, 101) << "the text stands on its baseline";
    FormatSurface turned(200, 200);
    LogFont font = LogFont::Of("Verdana", -13);
    // Tenths of a degree, counter-clockwise: 900 is 90 degrees, so the text climbs from y = 150
    // and its ink must end there.
    font.escapement = 900;
    turned.SelectLogFont(font);
    turned.TextOut(100, 150, "Turned text");
    const PixelRect turnedInk = BoundsOfInk(turned, {0, 0, 200, 200}, kWhite);
    EXPECT_GT(turnedInk.Height(), turnedInk.Width()) << "a quarter turn stands the text up";
    EXPECT_LE(turnedInk.bottom, 151);
}

TEST(CdcTextFormatTest, ExtentsGrowWithTheText) {
    FormatSurface dc(4, 4);
    EXPECT_LT(dc.GetTextExtent("ii").width, dc.GetTextExtent("WW").width);
    EXPECT_EQ(dc.GetTextExtent("").width, 0);
    EXPECT_GT(dc.GetTextExtent("x").height, 10);
}

}  // namespace
}  // namespace tarveny
