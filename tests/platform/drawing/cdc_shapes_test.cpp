/*
 * Draws lines, rectangles, rounded shapes and clipped fills on a small white in-memory surface and
 * checks the resulting pixels. Pens, brushes, the raster operation and the clip are state of the
 * context, so each test selects them before it draws. Rectangles are half-open: their right and
 * bottom edges lie one past the last pixel.
 */
#include "platform/drawing/cdc.h"

#include <gtest/gtest.h>

#include "platform/drawing/cmem_dc.h"
#include "tests/support/drawing_probe.h"

namespace tarveny {
namespace {

using test::BoundsOfColor;
using test::IsFilledWith;
using test::colors::kBlack;
using test::colors::kBlue;
using test::colors::kRed;
using test::colors::kWhite;

class ShapeSurface : public CMemDC {
public:
    // White rather than the black a new bitmap has, so that the default black pen is visible.
    // There is no context to copy back to, hence Never.
    ShapeSurface(int32_t width, int32_t height)
        : CMemDC(nullptr, {0, 0, width, height}, CopyBack::Never) {
        FillSolidRect({0, 0, width, height}, kWhite);
    }
};

TEST(CdcShapesTest, ContextsStartWithABlackPenAWhiteBrushAndCopyPen) {
    ShapeSurface dc(4, 4);
    // Each setter returns the value it replaces, which is how the defaults are read here.
    EXPECT_EQ(dc.SelectPen({PenStyle::Solid, 2, kRed}), (Pen{PenStyle::Solid, 1, kBlack}));
    EXPECT_EQ(dc.SelectBrush({BrushStyle::Null, 0}), (Brush{BrushStyle::Solid, kWhite}));
    EXPECT_EQ(dc.SetRop2(RasterOp::XorPen), RasterOp::CopyPen);
    EXPECT_EQ(dc.MoveTo({3, 3}), (PixelPoint{0, 0}));
    EXPECT_EQ(dc.MoveTo({1, 1}), (PixelPoint{3, 3}));
}

TEST(CdcShapesTest, LinesLeaveTheirEndPointOut) {
    ShapeSurface dc(20, 10);
    dc.SelectPen({PenStyle::Solid, 1, kRed});
    dc.MoveTo({2, 5});
    dc.LineTo({10, 5});
    EXPECT_EQ(BoundsOfColor(dc, {0, 0, 20, 10}, kRed), (PixelRect{2, 5, 10, 6}));
    dc.LineTo({10, 8});
    // The second line starts where the first ended, so it fills in the pixel (10, 5) left out
    // before and stops at row 7: the bounds grow to 11 and 8.
    EXPECT_EQ(BoundsOfColor(dc, {0, 0, 20, 10}, kRed), (PixelRect{2, 5, 11, 8}));
}

TEST(CdcShapesTest, ADottedPenDrawsEveryOtherPixel) {
    ShapeSurface dc(20, 3);
    dc.SelectPen({PenStyle::Dot, 1, kBlack});
    dc.MoveTo({0, 1});
    dc.LineTo({20, 1});
    EXPECT_EQ(dc.GetPixel(0, 1), kBlack);
    EXPECT_EQ(dc.GetPixel(1, 1), kWhite);
    EXPECT_EQ(dc.GetPixel(2, 1), kBlack);
}

TEST(CdcShapesTest, RectanglesOutlineTheInsideAndFillWithTheBrush) {
    ShapeSurface dc(20, 20);
    dc.SelectPen({PenStyle::Solid, 1, kRed});
    dc.SelectBrush({BrushStyle::Solid, kBlue});
    dc.Rectangle({2, 3, 12, 15});
    EXPECT_EQ(BoundsOfColor(dc, {0, 0, 20, 20}, kRed), (PixelRect{2, 3, 12, 15}));
    // One pixel in from every edge, as the outline lies inside the rectangle.
    EXPECT_TRUE(IsFilledWith(dc, {3, 4, 11, 14}, kBlue));
    dc.SelectBrush({BrushStyle::Null, 0});
    dc.Rectangle({14, 2, 19, 8});
    EXPECT_EQ(dc.GetPixel(16, 4), kWhite) << "a null brush leaves the inside";
}

TEST(CdcShapesTest, XorTwiceTakesALineAway) {
    ShapeSurface dc(20, 5);
    dc.SelectPen({PenStyle::Solid, 1, 0xFFFFFF});
    dc.SetRop2(RasterOp::XorPen);
    dc.MoveTo({1, 2});
    dc.LineTo({15, 2});
    // White XOR white is 0, black; the same line again gives back white.
    EXPECT_EQ(dc.GetPixel(5, 2), kBlack);
    dc.MoveTo({1, 2});
    dc.LineTo({15, 2});
    EXPECT_TRUE(IsFilledWith(dc, {0, 0, 20, 5}, kWhite));
}

TEST(CdcShapesTest, RoundedShapesKeepTheirCornersOut) {
    ShapeSurface dc(40, 30);
    dc.SelectPen({PenStyle::Solid, 1, kRed});
    dc.SelectBrush({BrushStyle::Solid, kBlue});
    dc.RoundRect({0, 0, 40, 30}, 20, 20);
    EXPECT_EQ(dc.GetPixel(0, 0), kWhite);
    EXPECT_EQ(dc.GetPixel(20, 15), kBlue);
    EXPECT_EQ(dc.GetPixel(20, 0), kRed);
    ShapeSurface oval(40, 30);
    oval.SelectBrush({BrushStyle::Solid, kBlue});
    oval.Ellipse({0, 0, 40, 30});
    EXPECT_EQ(oval.GetPixel(2, 2), kWhite);
    EXPECT_EQ(oval.GetPixel(20, 15), kBlue);
}

TEST(CdcShapesTest, ClipsLimitDrawingUntilCleared) {
    ShapeSurface dc(30, 30);
    dc.SetClipRect({5, 5, 15, 15});
    dc.FillSolidRect({0, 0, 30, 30}, kRed);
    EXPECT_EQ(BoundsOfColor(dc, {0, 0, 30, 30}, kRed), (PixelRect{5, 5, 15, 15}));
    dc.ClearClip();
    dc.SetClipRoundRect({0, 0, 30, 30}, 20, 20);
    dc.FillSolidRect({0, 0, 30, 30}, kBlue);
    EXPECT_EQ(dc.GetPixel(0, 0), kWhite);
    EXPECT_EQ(dc.GetPixel(15, 15), kBlue);
    dc.ClearClip();
    // This corner pixel was kept out by the rounded clip, so painting it proves that the clip is
    // gone.
    dc.FillSolidRect({0, 0, 1, 1}, kBlue);
    EXPECT_EQ(dc.GetPixel(0, 0), kBlue);
}

}  // namespace
}  // namespace tarveny
