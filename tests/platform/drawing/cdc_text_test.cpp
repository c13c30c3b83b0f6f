/*
 * Checks the plain DrawText call that takes no format flags: colour, background, wrapping,
 * vertical centring, the ellipsis and the choice of font. The helpers draw one text on a fresh
 * white surface and return either all its pixels or the bounds of its ink, so two drawings can be
 * compared without stored reference images. The rectangle and the surface size are separate
 * arguments, which lets a test see ink that leaves the rectangle.
 */
#include "platform/drawing/cdc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/drawing/cmem_dc.h"
#include "tests/support/drawing_probe.h"

namespace tarveny {
namespace {

using namespace test;
using namespace test::colors;

// A white bitmap over the rectangle, for text to be drawn on in the rectangle's
// coordinates.
class TextSurface : public CMemDC {
  public:
    // The bitmap starts black. It has no target and never copies back, so its pixels are only read
    // by the test.
    explicit TextSurface(const PixelRect& rect) : CMemDC(nullptr, rect, CopyBack::Never) {
        FillSolidRect(rect, kWhite);
    }
    TextSurface(int32_t width, int32_t height) : TextSurface(PixelRect{0, 0, width, height}) {}
};

// Twelve pixels high and of regular weight by default. Tests that compare two drawings change just
// the family or the weight, so a difference can come from nothing else.
CdcFont SmallFont(const std::string& family = "Verdana", int32_t weight = 400) {
    return CdcFont{family, 12, weight};
}

// What the text leaves on a white surface of the size, drawn into the rectangle with
// the small font in black on a transparent background.
std::vector<uint32_t> PixelsOfText(const std::string& text, const PixelRect& rect,
                                   int32_t width, int32_t height,
                                   const CdcFont& font = SmallFont()) {
    TextSurface surface(width, height);
    surface.SelectFont(font);
    surface.SetBkMode(BackgroundMode::Transparent);
    surface.DrawText(text, rect);
    return PixelsOf(surface, {0, 0, width, height});
}

// Draws as PixelsOfText does with its default font, but gives only the bounds of what is not
// white. The bounds' right and bottom edges are exclusive.
PixelRect InkOfText(const std::string& text, const PixelRect& rect, int32_t width,
                    int32_t height) {
    TextSurface surface(width, height);
    surface.SelectFont(SmallFont());
    surface.SetBkMode(BackgroundMode::Transparent);
    surface.DrawText(text, rect);
    return BoundsOfInk(surface, {0, 0, width, height}, kWhite);
}

TEST(CdcTextTest, ContextsStartWithBlackTextOnOpaqueWhite) {
    TextSurface surface(4, 4);
    EXPECT_EQ(surface.GetTextColor(), kBlack);
    EXPECT_EQ(surface.GetBkColor(), kWhite);
    EXPECT_EQ(surface.GetBkMode(), BackgroundMode::Opaque);
    // The setters return the value they replace, so the first selection yields the default font
    // and the later ones the initial colour and mode.
    EXPECT_EQ(surface.SelectFont(SmallFont()), CdcFont{});
    EXPECT_EQ(surface.GetFont(), SmallFont());
    EXPECT_EQ(surface.SetTextColor(kRed), kBlack);
    EXPECT_EQ(surface.SetBkMode(BackgroundMode::Transparent), BackgroundMode::Opaque);
}

TEST(CdcTextTest, TextIsDrawnInItsColourInsideTheLogicalRectangle) {
    // The bitmap covers (100, 50)-(300, 110) of the logical coordinates.
    const PixelRect area{100, 50, 300, 110};
    TextSurface surface(area);
    surface.SelectFont(SmallFont());
    surface.SetBkMode(BackgroundMode::Transparent);
    surface.SetTextColor(kRed);
    const PixelRect textRect{120, 60, 280, 100};
    surface.DrawText("Hello world", textRect);

    const PixelRect ink = BoundsOfInk(surface, area, kWhite);
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_GE(ink.left, textRect.left);
    EXPECT_LE(ink.right, textRect.right);
    // Strictly inside: the single line is centred in 40 pixels of height, which leaves free rows
    // above and below it.
    EXPECT_GT(ink.top, textRect.top);
    EXPECT_LT(ink.bottom, textRect.bottom);
    // Smoothed edges are blends of red and white, so this asks for at least one pixel in the full
    // text colour.
    EXPECT_FALSE(BoundsOfColor(surface, area, kRed).IsEmpty());
}

TEST(CdcTextTest, TheBlockOfLinesIsCentredVertically) {
    // The first text fits on one line, the second needs several at 90 pixels, so both a single
    // line and a whole block are checked.
    for (const std::string text : {"Word", "Several words that wrap onto lines"}) {
        SCOPED_TRACE(text);
        const PixelRect rect{0, 0, 90, 100};
        const PixelRect ink = InkOfText(text, rect, 90, 100);
        ASSERT_FALSE(ink.IsEmpty());
        // Compares the free rows above the ink with those below. Ink from 44 to 57 in the 100 rows
        // leaves 44 and 43, a difference of 1.
        EXPECT_LE(std::abs(ink.top - (rect.bottom - ink.bottom)), 4);
    }
}

TEST(CdcTextTest, LongTextWrapsAtWords) {
    const std::string text = "one two three";
    const PixelRect oneLine = InkOfText(text, {0, 0, 300, 60}, 300, 60);
    // Only the rectangle is narrower; the surface stays 300 wide, so a word drawn past 40 would be
    // noticed.
    const PixelRect wrapped = InkOfText(text, {0, 0, 40, 60}, 300, 60);
    // Both blocks are centred, so their tops differ as well. The height alone tells that lines
    // were added.
    EXPECT_GT(wrapped.Height(), oneLine.Height() + 6);
    EXPECT_LE(wrapped.right, 40);
}

TEST(CdcTextTest, LinesThatDoNotFitEndTheLastOneWithAnEllipsisAfterAWholeWord) {
    // One line of height; measure where "one two..." ends when nothing is cut.
    const int32_t lineHeight = 20;
    const PixelRect wide{0, 0, 300, lineHeight};
    const int32_t shortEnd = InkOfText("one two...", wide, 300, lineHeight).right;
    const int32_t longEnd = InkOfText("one two three...", wide, 300, lineHeight).right;
    // The comparison below needs a width that holds "one two..." but not "one two three...". If
    // the short text ends at 60, the rectangle is 63 wide and the longer one has to end beyond 63.
    ASSERT_LT(shortEnd + 3, longEnd);

    const PixelRect narrow{0, 0, shortEnd + 3, lineHeight};
    // All pixels must agree, so the cut text has to keep its whole words, get the same three dots
    // and start at the same place as the text written out.
    EXPECT_EQ(PixelsOfText("one two three four", narrow, 300, lineHeight),
              PixelsOfText("one two...", narrow, 300, lineHeight));
}

TEST(CdcTextTest, AnOpaqueBackgroundStandsBehindTheText) {
    for (const BackgroundMode mode : {BackgroundMode::Opaque, BackgroundMode::Transparent}) {
        TextSurface surface(100, 30);
        surface.SelectFont(SmallFont());
        surface.SetBkColor(kGreen);
        surface.SetBkMode(mode);
        surface.DrawText("Hello", {0, 0, 100, 30});
        const PixelRect green = BoundsOfColor(surface, {0, 0, 100, 30}, kGreen);
        if (mode == BackgroundMode::Opaque) {
            EXPECT_EQ(green.left, 0);
            EXPECT_GT(green.Height(), 10);
            // The rectangle is 100 wide, so the background covers the extent of the text and not
            // the whole rectangle.
            EXPECT_LT(green.right, 60);
        } else {
            // The background colour is set in both rounds, but the transparent mode must ignore
            // it.
            EXPECT_TRUE(green.IsEmpty());
        }
    }
}

TEST(CdcTextTest, HeavierWeightsLeaveMoreInk) {
    auto inkOf = [](int32_t weight) {
        TextSurface surface(200, 30);
        surface.SelectFont(SmallFont("Verdana", weight));
        surface.SetBkMode(BackgroundMode::Transparent);
        surface.DrawText("Heavy and light", {0, 0, 200, 30});
        return CountInk(surface, {0, 0, 200, 30}, kWhite);
    };
    // Bold has to leave over a quarter more ink than regular: 400 inked pixels would demand more
    // than 500. Multiplying before dividing keeps the rounding loss below one pixel.
    EXPECT_GT(inkOf(700), inkOf(400) * 5 / 4);
}

TEST(CdcTextTest, WindowsFamiliesDrawWithTheirStandIns) {
    const PixelRect rect{0, 0, 120, 30};
    const auto standIn = PixelsOfText("Family", rect, 120, 30, SmallFont("DejaVu Sans"));
    EXPECT_EQ(PixelsOfText("Family", rect, 120, 30, SmallFont("Verdana")), standIn);
    // The family name is matched without regard to case.
    EXPECT_EQ(PixelsOfText("Family", rect, 120, 30, SmallFont("VERDANA")), standIn);
}

TEST(CdcTextTest, NothingIsDrawnWithoutTextRoomOrFont) {
    struct NothingCase {
        const char* name;
        std::string text;
        PixelRect rect;
        int32_t pixelHeight;
    };
    // Each case takes away one condition and keeps the others drawable. The empty rectangle is an
    // inverted one, with its left edge at 30 and its right edge at 10.
    const NothingCase cases[] = {
        {"empty text", "", {0, 0, 50, 20}, 12},
        {"empty rectangle", "Text", {30, 0, 10, 20}, 12},
        {"font below one pixel", "Text", {0, 0, 50, 20}, 0},
    };
    for (const NothingCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        TextSurface surface(50, 20);
        surface.SelectFont(CdcFont{"Verdana", entry.pixelHeight, 400});
        surface.DrawText(entry.text, entry.rect);
        EXPECT_TRUE(IsFilledWith(surface, {0, 0, 50, 20}, kWhite));
    }
    // A rectangle without area gives a context without a bitmap. The DrawText call after it has no
    // result to check; it only has to return normally.
    CMemDC noSurface(nullptr, {0, 0, 0, 0}, CopyBack::Never);
    ASSERT_FALSE(noSurface.HasSurface());
    noSurface.DrawText("Text", {0, 0, 50, 20});
}

}  // namespace
}  // namespace tarveny
