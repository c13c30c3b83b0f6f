/*
 * Checks the off-screen context: its bitmap covers a logical rectangle, is drawn on in the
 * target's coordinates and, with CopyBack::OnDestroy, lands on the target when the context is
 * destroyed. The fixture's window is itself a memory context without a target, so its pixels can
 * be read back. Tests of the copy put the memory context into an inner scope and look at the
 * window after that scope has closed. The last test paints on a QImage at scale 2 to compare
 * logical with device pixels.
 */
#include "platform/drawing/cmem_dc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include <QImage>
#include <QPainter>

#include "platform/drawing/painter_dc.h"
#include "tests/support/drawing_probe.h"

namespace tarveny {
namespace {

using namespace test;
using namespace test::colors;

constexpr uint32_t kWindowColor = 0x336699;

// A "window" to copy onto: a 20 × 20 bitmap filled with kWindowColor.
class CMemDCTest : public ::testing::Test {
  protected:
    // Runs after window_ is built, so each test starts with a window of one colour, and pixels
    // still showing it were left alone.
    CMemDCTest() { window_.FillSolidRect(kWindowArea, kWindowColor); }

    static constexpr PixelRect kWindowArea{0, 0, 20, 20};
    CMemDC window_{nullptr, kWindowArea, CopyBack::Never};
};

TEST_F(CMemDCTest, BitmapStartsBlackAndCoversTheRectangle) {
    const PixelRect rect{4, 6, 10, 9};
    CMemDC memory(&window_, rect, CopyBack::Never);
    ASSERT_TRUE(memory.HasSurface());
    EXPECT_EQ(memory.GetRect(), rect);
    // The origin is the negated left top corner: logical (4, 6) moves by (-4, -6) onto bitmap
    // pixel (0, 0).
    EXPECT_EQ(memory.GetViewportOrigin(), (PixelPoint{-4, -6}));
    EXPECT_TRUE(IsFilledWith(memory, rect, kBlack));
    // One column left of the bitmap. The next check takes x = 10, the exclusive right edge, where
    // the last valid column is 9.
    EXPECT_EQ(memory.GetPixel(3, 6), kInvalidColor);
    EXPECT_EQ(memory.GetPixel(10, 8), kInvalidColor);
}

TEST_F(CMemDCTest, CopiesBackOntoTheSameRectangleWhenDestroyed) {
    {
        CMemDC memory(&window_, {5, 5, 15, 12}, CopyBack::OnDestroy);
        // Larger than the bitmap on purpose; what lies outside (5, 5)-(15, 12) is cut off and must
        // not reach the window later.
        memory.FillSolidRect({0, 0, 20, 20}, kRed);
        memory.FillSolidRect({5, 5, 6, 6}, kGreen);
        // Nothing reaches the window while the memory context lives. The copy is made by its
        // destructor at the closing brace.
        EXPECT_TRUE(IsFilledWith(window_, kWindowArea, kWindowColor));
    }
    // The bounds still start at (5, 5) although that pixel is green, because the rest of its row
    // and column is red.
    EXPECT_EQ(BoundsOfColor(window_, kWindowArea, kRed), (PixelRect{5, 5, 15, 12}));
    EXPECT_EQ(window_.GetPixel(5, 5), kGreen);
    EXPECT_EQ(BoundsOfColor(window_, kWindowArea, kWindowColor), kWindowArea);
}

TEST_F(CMemDCTest, WithoutCopyBackTheTargetStaysUntouched) {
    {
        CMemDC memory(&window_, {5, 5, 15, 12}, CopyBack::Never);
        memory.FillSolidRect({0, 0, 20, 20}, kRed);
    }
    EXPECT_TRUE(IsFilledWith(window_, kWindowArea, kWindowColor));
}

TEST_F(CMemDCTest, CopyBackWithoutTargetIsHarmless) {
    // The destructor runs at the end of the test with a copy requested but no target, and must
    // then do nothing.
    CMemDC memory(nullptr, {0, 0, 4, 4}, CopyBack::OnDestroy);
    memory.FillSolidRect({0, 0, 4, 4}, kRed);
    EXPECT_TRUE(IsFilledWith(memory, {0, 0, 4, 4}, kRed));
}

TEST_F(CMemDCTest, PixelAtLeftTopLandsOnTheFirstBitmapPixel) {
    CMemDC memory(nullptr, {13, 7, 17, 10}, CopyBack::Never);
    memory.FillSolidRect({13, 7, 14, 8}, kRed);
    // Shown 1:1 at the window's corner, the bitmap's first pixel is the red one.
    ASSERT_TRUE(memory.StretchTo(window_, {0, 0, 4, 3}));
    EXPECT_EQ(BoundsOfColor(window_, kWindowArea, kRed), (PixelRect{0, 0, 1, 1}));
    EXPECT_TRUE(IsFilledWith(window_, {1, 0, 4, 1}, kBlack));
    EXPECT_TRUE(IsFilledWith(window_, {0, 1, 4, 3}, kBlack));
    // The first column right of the 4 pixel wide target keeps the window's colour.
    EXPECT_EQ(window_.GetPixel(4, 0), kWindowColor);
}

TEST_F(CMemDCTest, StretchToScalesTheWholeBitmapOntoTheTarget) {
    CMemDC cached(nullptr, {100, 100, 102, 102}, CopyBack::Never);
    ASSERT_TRUE(cached.StretchRgbRows(cached.GetRect(), RgbRowsOf(kQuad), 2, 2));
    // The source's place at (100, 100) plays no part; the whole bitmap is scaled. Two pixels onto
    // eight makes each one a block of 4 × 4.
    ASSERT_TRUE(cached.StretchTo(window_, {4, 6, 12, 14}));
    EXPECT_TRUE(ShowsQuad(window_, {4, 6, 12, 14}));
    EXPECT_EQ(BoundsOfColor(window_, kWindowArea, kWindowColor), kWindowArea);
    EXPECT_TRUE(IsFilledWith(window_, {0, 0, 20, 6}, kWindowColor));
}

TEST_F(CMemDCTest, AnEmptyRectangleGivesNothingToDrawOrCopy) {
    {
        // Left and right are both 8, so the width is zero and no bitmap is made, although a target
        // is given and a copy asked for.
        CMemDC memory(&window_, {8, 8, 8, 12}, CopyBack::OnDestroy);
        EXPECT_FALSE(memory.HasSurface());
        memory.FillSolidRect({0, 0, 20, 20}, kRed);
        EXPECT_FALSE(memory.StretchTo(window_, {0, 0, 5, 5}));
    }
    EXPECT_TRUE(IsFilledWith(window_, kWindowArea, kWindowColor));
}

// On a screen at scale 2 the off-screen bitmap has the screen's pixels: text drawn into it
// and copied to the window keeps the finer pixels, where a bitmap of logical pixels would
// only show blocks of 2 × 2 equal pixels. Its pixels read back in logical coordinates.
TEST(CMemDCScaleTest, AtScaleTwoTheBitmapHasTheScreensPixels) {
    // 80 × 40 device pixels at ratio 2 are 40 × 20 logical ones.
    QImage screen(80, 40, QImage::Format_RGB32);
    screen.setDevicePixelRatio(2.0);
    screen.fill(Qt::white);
    {
        // Destruction runs in reverse order: the memory context copies onto the window first, then
        // the window context ends, then the painter. The image is read only after all three are
        // gone.
        QPainter painter(&screen);
        PainterDC window(&painter);
        EXPECT_DOUBLE_EQ(window.DevicePixelRatio(), 2.0);
        CMemDC memory(&window, {0, 0, 40, 20}, CopyBack::OnDestroy);
        EXPECT_DOUBLE_EQ(memory.DevicePixelRatio(), 2.0);
        memory.FillSolidRect({0, 0, 40, 20}, 0xFFFFFF);
        memory.FillSolidRect({10, 5, 12, 7}, kBlack);
        EXPECT_EQ(memory.GetPixel(10, 5), kBlack);
        EXPECT_EQ(memory.GetPixel(12, 7), 0xFFFFFFu);
        memory.SelectLogFont(LogFont::Of("Verdana", 12, 400));
        memory.SetTextColor(0x000000);
        memory.TextOut(20, 2, "Wg");
    }
    int blockyParts = 0;
    int parts = 0;
    for (int y = 0; y + 1 < screen.height(); y += 2) {
        // Starts at device column 40, which is logical 20, where the text begins, so the black
        // square is left out. Each step covers the 2 × 2 block of one logical pixel, 400 blocks in
        // all.
        for (int x = 40; x + 1 < screen.width(); x += 2) {
            const QRgb first = screen.pixel(x, y);
            if (first == screen.pixel(x + 1, y) && first == screen.pixel(x, y + 1) && first == screen.pixel(x + 1, y + 1)) {
                ++blockyParts;
            }
            ++parts;
        }
    }
    // Blank blocks are uniform at any scale, so a single block with unequal pixels is enough to
    // prove the finer drawing.
    EXPECT_LT(blockyParts, parts) << "some 2 x 2 block of the text shows finer detail";
    EXPECT_EQ(screen.pixel(20, 10), qRgb(0, 0, 0)) << "the square at logical (10, 5)";
    // The square covers device pixels 20 to 23 across and 10 to 13 down, so (24, 14) is the first
    // one diagonally outside.
    EXPECT_EQ(screen.pixel(24, 14), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace tarveny
