/*
 * Draws on small pictures through TextCanvas and checks the bytes that come back, three per pixel
 * without row padding. DrawOnWhite makes a canvas from a white block, runs the test's callback on
 * it and copies the result out; FindInk compares that with an untouched block and gives the bounds
 * of what changed. The text tests therefore check where ink lies, not the exact shape of glyphs. A
 * canvas holds its own pixels, so drawing reaches the caller's block only through CopyTo or
 * CopyRowsTo. Canvases can be made only while the imaging services run, so the fixture holds an
 * ImagingSession.
 */
#include "platform/imaging/text_canvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/imaging/imaging_service.h"
#include "tests/support/drawing_probe.h"
#include "tests/support/ink_bounds.h"

namespace tarveny {
namespace {

using test::FindInk;
using Ink = test::InkBounds;

using test::colors::kBlack;
using test::colors::kRed;
using test::colors::kWhite;

// The lowest byte of the colour is red, so 0x0000FF gives the bytes 255, 0, 0 for each pixel.
std::vector<uint8_t> Plain(int32_t width, int32_t height, uint32_t color) {
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < rgb.size(); i += 3) {
        rgb[i] = color & 0xFF;
        rgb[i + 1] = (color >> 8) & 0xFF;
        rgb[i + 2] = (color >> 16) & 0xFF;
    }
    return rgb;
}

// Points at the red byte: in a picture 10 pixels wide, pixel (3, 4) starts at (4 * 10 + 3) * 3 =
// 129. Nothing checks x and y, so they must lie inside the picture.
const uint8_t* PixelAt(const std::vector<uint8_t>& rgb, int32_t width, int x, int y) {
    return rgb.data() + (static_cast<size_t>(y) * width + x) * 3;
}

TextFont ArialOf(int32_t pixelSize) { return TextFont{"Arial", pixelSize}; }

class TextCanvasTest : public ::testing::Test {
protected:
    // Draws with `draw` on a white picture and returns the result.
    template <typename Draw>
    std::vector<uint8_t> DrawOnWhite(int32_t width, int32_t height, Draw draw) {
        std::vector<uint8_t> rgb = Plain(width, height, kWhite);
        auto canvas = TextCanvas::Create(rgb, width, height);
        // EXPECT instead of ASSERT, because a fatal GoogleTest assertion returns without a value
        // and cannot stand in a function that has a result. If Create fails, the test is marked as
        // failed and the plain white block is returned.
        EXPECT_TRUE(canvas.has_value());
        if (canvas) {
            draw(*canvas);
            EXPECT_TRUE(canvas->CopyTo(rgb));
        }
        return rgb;
    }

    // The layout may be smaller than the picture, so text that leaves its rectangle still shows up
    // in the bounds.
    Ink InkOfString(int32_t width, int32_t height, std::string_view text, const TextFormat& format,
                    const CanvasRectangle& layout, int32_t pixelSize = 20) {
        const auto rgb = DrawOnWhite(width, height, [&](TextCanvas& canvas) {
            EXPECT_TRUE(canvas.DrawString(text, ArialOf(pixelSize), format, layout, {kBlack, 255}));
        });
        return FindInk(rgb, Plain(width, height, kWhite), width, height);
    }

    ImagingSession session_;
};

TEST_F(TextCanvasTest, NothingIsMadeWhileTheServicesAreStopped) {
    const std::vector<uint8_t> rgb = Plain(4, 4, kWhite);
    ASSERT_TRUE(TextCanvas::Create(rgb, 4, 4).has_value());
    ImagingService::Stop();
    EXPECT_FALSE(TextCanvas::Create(rgb, 4, 4).has_value());
    // Puts the services back into the running state the test found, before session_ is destroyed.
    ASSERT_TRUE(ImagingService::Start());
}

TEST_F(TextCanvasTest, RefusesBlocksOfTheWrongSize) {
    const std::vector<uint8_t> rgb = Plain(4, 4, kWhite);
    // The block holds 4 * 4 * 3 = 48 bytes, while 4 by 5 pixels need 60. The empty block below
    // fits 0 by 4 exactly and is still refused, so a matching size alone is not enough.
    EXPECT_FALSE(TextCanvas::Create(rgb, 4, 5).has_value());
    EXPECT_FALSE(TextCanvas::Create(rgb, 0, 0).has_value());
    EXPECT_FALSE(TextCanvas::Create({}, 0, 4).has_value());
    auto canvas = TextCanvas::Create(rgb, 4, 4);
    ASSERT_TRUE(canvas.has_value());
    // One row short: 36 bytes for a picture of 48.
    std::vector<uint8_t> small(4 * 3 * 3);
    EXPECT_FALSE(canvas->CopyTo(small));
}

TEST_F(TextCanvasTest, PixelsPassUnchanged) {
    std::vector<uint8_t> rgb(7 * 5 * 3);
    for (size_t i = 0; i < rgb.size(); ++i) {
        // 37 is odd, so the 105 bytes all differ and a shifted or swapped byte is noticed. A row
        // of 7 pixels takes 21 bytes, no multiple of four, so row padding left in the result would
        // show too.
        rgb[i] = static_cast<uint8_t>(i * 37 + 11);
    }
    auto canvas = TextCanvas::Create(rgb, 7, 5);
    ASSERT_TRUE(canvas.has_value());
    EXPECT_EQ(canvas->Width(), 7);
    EXPECT_EQ(canvas->Height(), 5);
    std::vector<uint8_t> back(rgb.size());
    ASSERT_TRUE(canvas->CopyTo(back));
    EXPECT_EQ(back, rgb);
}

TEST_F(TextCanvasTest, FillsBlendWithTheirOpacity) {
    struct Case {
        uint8_t opacity;
        uint8_t red, green, blue;  // of red over white
        int tolerance;
    };
    // Half opacity leaves 255 * (255 - 128) / 255 = 127 of the white in green and blue, while red
    // is 255 in both colours. The tolerance of 2 allows for rounding; the two extremes must be
    // exact.
    const Case cases[] = {{255, 255, 0, 0, 0}, {0, 255, 255, 255, 0}, {128, 255, 127, 127, 2}};
    for (const Case& c : cases) {
        const auto rgb = DrawOnWhite(10, 10, [&](TextCanvas& canvas) {
            canvas.FillRectangle({2, 3, 4, 5}, {kRed, c.opacity});
        });
        const uint8_t* inside = PixelAt(rgb, 10, 3, 4);
        // The cast makes the message show a number, since a uint8_t would be printed as a
        // character.
        EXPECT_NEAR(inside[0], c.red, c.tolerance) << int(c.opacity);
        EXPECT_NEAR(inside[1], c.green, c.tolerance) << int(c.opacity);
        EXPECT_NEAR(inside[2], c.blue, c.tolerance) << int(c.opacity);
        if (c.opacity == 255) {
            const Ink ink = FindInk(rgb, Plain(10, 10, kWhite), 10, 10);
            // Ink bounds are inclusive: x 2 with width 4 ends at column 5, y 3 with height 5 at
            // row 7.
            EXPECT_EQ(ink.left, 2);
            EXPECT_EQ(ink.top, 3);
            EXPECT_EQ(ink.right, 5);
            EXPECT_EQ(ink.bottom, 7);
        }
    }
}

TEST_F(TextCanvasTest, OutlinesCoverTheEdgesOnly) {
    const auto rgb = DrawOnWhite(10, 10, [](TextCanvas& canvas) {
        canvas.OutlineRectangle({1, 1, 6, 6}, {kBlack, 255});
    });
    const Ink ink = FindInk(rgb, Plain(10, 10, kWhite), 10, 10);
    EXPECT_EQ(ink.left, 1);
    EXPECT_EQ(ink.top, 1);
    // An outline reaches x + width, here 1 + 6 = 7, one column further than a fill of the same
    // rectangle, which would end at 6. The bottom edge follows the same rule.
    EXPECT_EQ(ink.right, 7);
    EXPECT_EQ(ink.bottom, 7);
    EXPECT_EQ(PixelAt(rgb, 10, 1, 4)[0], 0);
    EXPECT_EQ(PixelAt(rgb, 10, 7, 4)[0], 0);
    EXPECT_EQ(PixelAt(rgb, 10, 4, 4)[0], 255);
}

TEST_F(TextCanvasTest, StringsStayInsideTheirRectangle) {
    const CanvasRectangle layout{10, 12, 60, 30};
    const Ink ink = InkOfString(100, 60, "Hello wide world of words", {}, layout);
    ASSERT_FALSE(ink.Empty());
    EXPECT_GE(ink.left, 10);
    EXPECT_GE(ink.top, 12);
    // The rectangle ends at 10 + 60 = 70 and 12 + 30 = 42. As ink bounds are inclusive, this
    // tolerates one pixel beyond its last column and row.
    EXPECT_LE(ink.right, 70);
    EXPECT_LE(ink.bottom, 42);
}

TEST_F(TextCanvasTest, AlignmentsPlaceTheInk) {
    const CanvasRectangle layout{0, 0, 200, 100};
    const Ink near = InkOfString(200, 100, "Ab", {}, layout);
    const Ink centred = InkOfString(
        200, 100, "Ab", {TextDirection::Horizontal, TextAlignment::Center, TextAlignment::Center},
        layout);
    const Ink far = InkOfString(
        200, 100, "Ab", {TextDirection::Horizontal, TextAlignment::Far, TextAlignment::Far}, layout);
    ASSERT_FALSE(near.Empty() || centred.Empty() || far.Empty());
    EXPECT_LT(near.right, 50);
    EXPECT_LT(near.bottom, 40);
    // The middle of the ink is compared with the middle of the layout, (100, 50). The margins are
    // there because glyphs do not fill their line box evenly.
    EXPECT_NEAR((centred.left + centred.right) / 2, 100, 6);
    EXPECT_NEAR((centred.top + centred.bottom) / 2, 50, 8);
    EXPECT_GT(far.left, 150);
    EXPECT_GT(far.top, 60);
}

TEST_F(TextCanvasTest, StoredAlignmentValuesBeyondTwoKeepNear) {
    const std::pair<int32_t, TextAlignment> cases[] = {
        {0, TextAlignment::Near},  {1, TextAlignment::Center}, {2, TextAlignment::Far},
        {3, TextAlignment::Near},  {-1, TextAlignment::Near},
    };
    for (const auto& [value, alignment] : cases) {
        EXPECT_EQ(TextAlignmentFromValue(value), alignment) << value;
    }
}

TEST_F(TextCanvasTest, LongTextWrapsIntoLines) {
    const CanvasRectangle layout{0, 0, 200, 200};
    const Ink oneLine = InkOfString(200, 200, "word", {}, layout);
    // The layout is 90 wide in a picture of 200, so a line that failed to wrap would leave ink
    // beyond column 90.
    const Ink wrapped = InkOfString(200, 200, "word word word word word word word word", {},
                                    {0, 0, 90, 200});
    const Ink broken = InkOfString(200, 200, "first\r\nsecond", {}, layout);
    ASSERT_FALSE(oneLine.Empty() || wrapped.Empty() || broken.Empty());
    EXPECT_GT(wrapped.Height(), 3 * oneLine.Height());
    EXPECT_LE(wrapped.right, 90);
    EXPECT_GT(broken.Height(), oneLine.Height() + 10);
}

TEST_F(TextCanvasTest, VerticalTextRunsDownwards) {
    // Near puts the first vertical line at the right, the reverse of horizontal text.
    const TextFormat vertical{TextDirection::Vertical, TextAlignment::Near, TextAlignment::Near};
    const Ink ink = InkOfString(120, 200, "Vertical", vertical, {0, 0, 120, 200});
    ASSERT_FALSE(ink.Empty());
    EXPECT_GT(ink.Height(), 2 * ink.Width());
    // The first line sits at the right edge of the rectangle.
    EXPECT_GT(ink.left, 80);
}

TEST_F(TextCanvasTest, PathsFollowTheStringLayout) {
    const CanvasRectangle layout{0, 0, 160, 80};
    const TextFormat format{TextDirection::Horizontal, TextAlignment::Far, TextAlignment::Center};
    const Ink stringInk = InkOfString(160, 80, "Path text", format, layout, 24);
    const auto rgb = DrawOnWhite(160, 80, [&](TextCanvas& canvas) {
        EXPECT_TRUE(canvas.DrawStringPath("Path text", ArialOf(24), format, layout,
                                          {kBlack, 255}, CanvasColor{kRed, 255}));
    });
    const Ink pathInk = FindInk(rgb, Plain(160, 80, kWhite), 160, 80);
    ASSERT_FALSE(stringInk.Empty() || pathInk.Empty());
    // Outlined glyphs and drawn strings cover slightly different pixels, so the edges may differ
    // by 3. Both alignments differ from the default Near, so a path that ignored the format would
    // land elsewhere.
    EXPECT_NEAR(pathInk.left, stringInk.left, 3);
    EXPECT_NEAR(pathInk.right, stringInk.right, 3);
    EXPECT_NEAR(pathInk.top, stringInk.top, 3);
    EXPECT_NEAR(pathInk.bottom, stringInk.bottom, 3);
    // Filled inside: some pixel is pure red.
    bool red = false;
    // Pixels on a glyph's edge may be blended, so one fully covered pixel is enough.
    for (size_t i = 0; i < rgb.size(); i += 3) {
        red = red || (rgb[i] == 255 && rgb[i + 1] == 0 && rgb[i + 2] == 0);
    }
    EXPECT_TRUE(red);
}

TEST_F(TextCanvasTest, InvisibleTextLeavesThePictureAlone) {
    const auto rgb = DrawOnWhite(80, 40, [](TextCanvas& canvas) {
        // Opacity 0 counts as success, unlike a font size below one pixel, for which the same
        // calls return false.
        EXPECT_TRUE(canvas.DrawString("Ghost", ArialOf(20), {}, {0, 0, 80, 40}, {kBlack, 0}));
        EXPECT_TRUE(canvas.DrawStringPath("Ghost", ArialOf(20), {}, {0, 0, 80, 40}, {kBlack, 0},
                                          CanvasColor{kBlack, 0}));
    });
    EXPECT_EQ(rgb, Plain(80, 40, kWhite));
}

TEST_F(TextCanvasTest, FontsBelowOnePixelDrawNothing) {
    const auto rgb = DrawOnWhite(40, 40, [](TextCanvas& canvas) {
        EXPECT_FALSE(canvas.DrawString("x", ArialOf(0), {}, {0, 0, 40, 40}, {kBlack, 255}));
        EXPECT_FALSE(canvas.DrawStringPath("x", ArialOf(-3), {}, {0, 0, 40, 40}, {kBlack, 255},
                                           std::nullopt));
    });
    EXPECT_EQ(rgb, Plain(40, 40, kWhite));
}

TEST_F(TextCanvasTest, RowsAreCopiedBackOnlyWhereAsked) {
    std::vector<uint8_t> rgb = Plain(6, 6, kWhite);
    auto canvas = TextCanvas::Create(rgb, 6, 6);
    ASSERT_TRUE(canvas.has_value());
    canvas->FillRectangle({0, 0, 6, 6}, {kBlack, 255});
    // The arguments are a first row and a count. Rows 4 to 13 are asked for and cut to 4 and 5,
    // the last two of the picture.
    ASSERT_TRUE(canvas->CopyRowsTo(rgb, 4, 10));
    const Ink ink = FindInk(rgb, Plain(6, 6, kWhite), 6, 6);
    EXPECT_EQ(ink.top, 4);
    EXPECT_EQ(ink.bottom, 5);
    EXPECT_EQ(ink.Width(), 6);
    // Rows -3 to 0 are asked for, so only row 0 is copied. Row 2 stays white, which shows that the
    // count runs from the row asked for and not from the first valid one.
    ASSERT_TRUE(canvas->CopyRowsTo(rgb, -3, 4));
    EXPECT_EQ(FindInk(rgb, Plain(6, 6, kWhite), 6, 6).top, 0);
    EXPECT_EQ(PixelAt(rgb, 6, 0, 2)[0], 0xFF);
}

}  // namespace
}  // namespace tarveny
