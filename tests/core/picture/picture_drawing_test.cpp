/*
 * Draws pictures onto an in-memory window and reads the pixels back to find where each colour
 * ended up. Solid pictures show placement through the bounds of their colour, while pictures with
 * different pixels show orientation, channel order and scaling. The tests cover plain drawing with
 * its fit modes, then the zoomed view with its checkerboard, tiling, panning and selection frame.
 * Loops that draw several times refill the window before each round, because leftovers would widen
 * the measured bounds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "core/picture/picture.h"
#include "platform/drawing/cmem_dc.h"
#include "platform/drawing/pixel_rect.h"
#include "tests/support/drawing_probe.h"

namespace tarveny {
namespace {

using namespace test;
using namespace test::colors;

constexpr ColorRef kYellow = MakeColorRef(255, 255, 0);
// Must differ from every colour that a test draws, or stray drawing outside the target rectangle
// would go unnoticed.
constexpr ColorRef kWindowColor = MakeColorRef(30, 60, 90);
constexpr ColorRef kLightSquare = MakeColorRef(150, 150, 150);
constexpr ColorRef kDarkSquare = MakeColorRef(128, 128, 128);
constexpr ColorRef kSelection = MakeColorRef(255, 100, 100);

void SetSolid(Picture& picture, int32_t width, int32_t height, ColorRef color,
              PixelPacking packing = PixelPacking::Plain) {
    picture.SetPixels(SolidRgbRows(width, height, color), width, height, packing);
}

// The target of every draw: a 420 × 420 "window" filled with kWindowColor.
class PictureDrawingTest : public ::testing::Test {
  protected:
    // gtest creates a new fixture for each test, so each test starts with a freshly filled window.
    PictureDrawingTest() { window_.FillSolidRect(kWindowArea, kWindowColor); }

    // True when nothing outside the rectangle was drawn on.
    bool OutsideIsUntouched(const PixelRect& rect) const {
        // Four bands surround the rectangle: full width above and below, full height to the left
        // and right. They overlap at the corners, and a band is empty where the rectangle touches
        // the window's edge.
        return IsFilledWith(window_, {0, 0, kWindowArea.right, rect.top}, kWindowColor) &&
               IsFilledWith(window_, {0, rect.bottom, kWindowArea.right, kWindowArea.bottom},
                            kWindowColor) &&
               IsFilledWith(window_, {0, 0, rect.left, kWindowArea.bottom}, kWindowColor) &&
               IsFilledWith(window_, {rect.right, 0, kWindowArea.right, kWindowArea.bottom},
                            kWindowColor);
    }

    static constexpr PixelRect kWindowArea{0, 0, 420, 420};
    CMemDC window_{nullptr, kWindowArea, CopyBack::Never};
};

struct DrawingFitCase {
    const char* name;
    int32_t width;
    int32_t height;
    PixelRect rect;
    DrawFit fit;
    PixelRect drawn;  // empty when nothing of the picture shows
};

// Centring halves each size on its own: 3 in 10 starts at 10 / 2 - 3 / 2 = 5 - 1 = 4, where (10 -
// 3) / 2 would give 3. For 300 × 200 in a 100 × 100 rectangle, the height 66.67 is cut to 66 and
// the top is 5 + 50 - 33 = 22. For 100 × 50 in 1 × 1 the height 0.5 becomes 0, so no red appears
// and the expected bounds are empty.
const std::vector<DrawingFitCase>& FitCases() {
    static const std::vector<DrawingFitCase> cases = {
        {"small picture stays at its size",
         100,
         50,
         {0, 0, 400, 400},
         DrawFit::ShrinkToFit,
         {150, 175, 250, 225}},
        {"large picture shrinks keeping proportions",
         800,
         400,
         {0, 0, 400, 400},
         DrawFit::ShrinkToFit,
         {0, 100, 400, 300}},
        {"without fit the rectangle is filled",
         100,
         50,
         {0, 0, 400, 400},
         DrawFit::Stretch,
         {0, 0, 400, 400}},
        {"rectangle away from the origin",
         300,
         300,
         {10, 20, 110, 70},
         DrawFit::ShrinkToFit,
         {35, 20, 85, 70}},
        {"odd sizes centre by integer halves",
         3,
         3,
         {0, 0, 10, 10},
         DrawFit::ShrinkToFit,
         {4, 4, 7, 7}},
        {"sizes are truncated", 300, 200, {5, 5, 105, 105}, DrawFit::ShrinkToFit, {5, 22, 105, 88}},
        {"a height truncated to 0 draws nothing", 100, 50, {0, 0, 1, 1}, DrawFit::ShrinkToFit, {}},
    };
    return cases;
}

TEST_F(PictureDrawingTest, DrawFitsAndCentresThePictureOnTheBackground) {
    for (const DrawingFitCase& entry : FitCases()) {
        SCOPED_TRACE(entry.name);
        window_.FillSolidRect(kWindowArea, kWindowColor);
        Picture picture;
        SetSolid(picture, entry.width, entry.height, kRed);
        picture.Draw(window_, entry.rect, kBlue, entry.fit);
        EXPECT_EQ(BoundsOfColor(window_, kWindowArea, kRed), entry.drawn);
        // A picture that fills its rectangle leaves no background to measure. In the other cases
        // the background still reaches all four edges, so its bounds equal the whole rectangle.
        if (entry.drawn != entry.rect) {
            EXPECT_EQ(BoundsOfColor(window_, kWindowArea, kBlue), entry.rect);
        }
        EXPECT_TRUE(OutsideIsUntouched(entry.rect));
    }
}

TEST_F(PictureDrawingTest, DrawFittedDrawsAsDrawWithFitDirectly) {
    for (const DrawingFitCase& entry : FitCases()) {
        // DrawFitted takes no fit argument, so the stretching case does not apply.
        if (entry.fit != DrawFit::ShrinkToFit) {
            continue;
        }
        SCOPED_TRACE(entry.name);
        window_.FillSolidRect(kWindowArea, kWindowColor);
        Picture picture;
        SetSolid(picture, entry.width, entry.height, kRed);
        picture.DrawFitted(window_, entry.rect, kBlue);
        EXPECT_EQ(BoundsOfColor(window_, kWindowArea, kRed), entry.drawn);
        // Needs no condition, as none of the shrinking cases fills its rectangle. A new one that
        // did would need the check used in the test above.
        EXPECT_EQ(BoundsOfColor(window_, kWindowArea, kBlue), entry.rect);
        EXPECT_TRUE(OutsideIsUntouched(entry.rect));
    }
}

TEST_F(PictureDrawingTest, DrawFittedLeavesTheStretchModeAsItWas) {
    Picture picture;
    SetSolid(picture, 4, 4, kRed);
    window_.SetStretchMode(StretchMode::Halftone);
    // Shrinks 4 × 4 to 2 × 2, so the draw really has to scale while the caller's mode is set.
    picture.DrawFitted(window_, {0, 0, 2, 2}, kBlue);
    EXPECT_EQ(window_.GetStretchMode(), StretchMode::Halftone);
}

TEST_F(PictureDrawingTest, DrawKeepsTheTopRowOnTopAndStretchesByNearestPixel) {
    Picture picture;
    picture.SetPixels(RgbRowsOf(kQuad), 2, 2);
    // The target is 40 × 20, which makes each source pixel a block of 20 × 10.
    picture.Draw(window_, {10, 10, 50, 30}, kBlue, DrawFit::Stretch);
    EXPECT_TRUE(ShowsQuad(window_, {10, 10, 50, 30}));
}

TEST_F(PictureDrawingTest, PackedPictureDrawsAsItsPlainPixels) {
    // Every pixel distinct, so that a flipped row or swapped channel shows.
    std::vector<uint32_t> colors;
    for (uint32_t index = 0; index < 5 * 3; ++index) {
        // With index at most 14, red rises to 224 and blue falls to 143, so neither wraps and no
        // two pixels are alike.
        colors.push_back(MakeColorRef(static_cast<uint8_t>(index * 16), 200,
                                      static_cast<uint8_t>(255 - index * 8)));
    }
    Picture plain;
    plain.SetPixels(RgbRowsOf(colors), 5, 3);
    Picture packed;
    packed.SetPixels(RgbRowsOf(colors), 5, 3, PixelPacking::Packed);
    ASSERT_TRUE(packed.IsPacked());

    // 23 and 17 are not multiples of 5 and 3, so source pixels cover unequal numbers of columns
    // and rows, and both draws must round alike.
    const PixelRect rect{0, 0, 23, 17};
    plain.Draw(window_, rect, kBlue, DrawFit::Stretch);
    const std::vector<uint32_t> plainDrawn = PixelsOf(window_, rect);
    window_.FillSolidRect(kWindowArea, kWindowColor);
    packed.Draw(window_, rect, kBlue, DrawFit::Stretch);
    EXPECT_EQ(PixelsOf(window_, rect), plainDrawn);
    // Comparing the two draws would miss an error they share, such as both being upside down; the
    // corners are therefore checked against the source colours.
    EXPECT_EQ(window_.GetPixel(0, 0), colors.front());
    EXPECT_EQ(window_.GetPixel(22, 16), colors.back());
}

TEST_F(PictureDrawingTest, PictureWithoutPixelsLeavesTheBackground) {
    const Picture empty;
    // The background is filled even though there is nothing to draw on it.
    empty.Draw(window_, {5, 5, 40, 30}, kYellow, DrawFit::ShrinkToFit);
    EXPECT_EQ(BoundsOfColor(window_, kWindowArea, kYellow), (PixelRect{5, 5, 40, 30}));
    EXPECT_TRUE(IsFilledWith(window_, {5, 5, 40, 30}, kYellow));
}

TEST_F(PictureDrawingTest, ZoomedViewHasACheckerboardOf25PixelSquares) {
    const Picture empty;
    // Squares are counted from the rectangle's corner: columns start at 30, 55 and 80, rows at 40,
    // 65 and 90. A square is light when its column and row numbers add up to an even number.
    const PixelRect rect{30, 40, 90, 95};
    empty.DrawZoomed(window_, rect, {});
    EXPECT_TRUE(IsFilledWith(window_, {30, 40, 55, 65}, kLightSquare));
    EXPECT_TRUE(IsFilledWith(window_, {55, 40, 80, 65}, kDarkSquare));
    EXPECT_TRUE(IsFilledWith(window_, {30, 65, 55, 90}, kDarkSquare));
    EXPECT_TRUE(IsFilledWith(window_, {55, 65, 80, 90}, kLightSquare));
    // The last squares are cut at the rectangle's edges, which they reach.
    EXPECT_TRUE(IsFilledWith(window_, {80, 40, 90, 65}, kLightSquare));
    EXPECT_TRUE(IsFilledWith(window_, {80, 90, 90, 95}, kLightSquare));
    EXPECT_TRUE(IsFilledWith(window_, {55, 90, 80, 95}, kDarkSquare));
    EXPECT_TRUE(OutsideIsUntouched(rect));
}

TEST_F(PictureDrawingTest, ZoomedViewWithoutCheckerboardIsWhite) {
    Picture picture;
    picture.SetCheckerboard(false);
    picture.DrawZoomed(window_, {0, 0, 60, 60}, {});
    EXPECT_TRUE(IsFilledWith(window_, {0, 0, 60, 60}, kWhite));
}

TEST_F(PictureDrawingTest, TiledPictureRepeatsFromTheRectangleCorner) {
    Picture tiled(true);
    tiled.SetPixels(RgbRowsOf(kQuad), 2, 2, PixelPacking::Packed);
    // The corner lies at odd coordinates, so two-pixel tiles counted from the window's origin
    // would start with another colour. The zoom of 3 must have no effect: the tiles stay 2 × 2 and
    // are cut at the right and bottom edges.
    const PixelRect rect{3, 5, 8, 8};
    tiled.DrawZoomed(window_, rect, {.zoomed = true, .zoom = 3});
    const std::vector<uint32_t> topRow = {kRed, kGreen, kRed, kGreen, kRed};
    const std::vector<uint32_t> middleRow = {kBlue, kWhite, kBlue, kWhite, kBlue};
    EXPECT_EQ(PixelsOf(window_, {3, 5, 8, 6}), topRow);
    EXPECT_EQ(PixelsOf(window_, {3, 6, 8, 7}), middleRow);
    EXPECT_EQ(PixelsOf(window_, {3, 7, 8, 8}), topRow);
    EXPECT_TRUE(OutsideIsUntouched(rect));
}

TEST_F(PictureDrawingTest, NaturalSizeIsCentredOrHeldAtTheLeftAndTopEdges) {
    Picture small;
    SetSolid(small, 20, 10, kRed);
    small.DrawZoomed(window_, {100, 100, 200, 150}, {});
    // The left is 100 + 50 - 10 = 140 and the top is 100 + 25 - 5 = 120.
    EXPECT_EQ(BoundsOfColor(window_, kWindowArea, kRed), (PixelRect{140, 120, 160, 130}));

    Picture big;
    SetSolid(big, 300, 200, kGreen);
    // Larger than its rectangle both ways, the picture must be clipped to it.
    big.DrawZoomed(window_, {10, 10, 110, 60}, {});
    EXPECT_EQ(BoundsOfColor(window_, kWindowArea, kGreen), (PixelRect{10, 10, 110, 60}));
}

TEST_F(PictureDrawingTest, ZoomedPictureNeverLeavesAGapAtTheLeftOrTop) {
    // 40 × 40: the left half red, the right half green.
    std::vector<uint32_t> colors;
    for (int32_t y = 0; y < 40; ++y) {
        for (int32_t x = 0; x < 40; ++x) {
            colors.push_back(x < 20 ? kRed : kGreen);
        }
    }
    Picture picture;
    picture.SetPixels(RgbRowsOf(colors), 40, 40);
    const PixelRect rect{20, 20, 60, 60};

    // At zoom 1 and pan 0 the centre would put the corner mid-rectangle: it is held at
    // the rectangle's left and top edges instead.
    picture.DrawZoomed(window_, rect, {.zoomed = true, .zoom = 1});
    EXPECT_TRUE(IsFilledWith(window_, {20, 20, 40, 60}, kRed));
    EXPECT_TRUE(IsFilledWith(window_, {40, 20, 60, 60}, kGreen));

    // Twice the size with picture column 30 at the centre: only the green half shows.
    picture.DrawZoomed(window_, rect, {.zoomed = true, .zoom = 2, .panX = 30, .panY = 0});
    EXPECT_TRUE(IsFilledWith(window_, rect, kGreen));
    EXPECT_TRUE(OutsideIsUntouched(rect));
}

TEST_F(PictureDrawingTest, ZoomThatIsNotPositiveAndFiniteCountsAsOne) {
    const float kNotPositiveOrFinite[] = {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(),
                                          std::numeric_limits<float>::infinity()};
    Picture picture;
    SetSolid(picture, 10, 6, kRed);
    for (float zoom : kNotPositiveOrFinite) {
        SCOPED_TRACE(zoom);
        window_.FillSolidRect(kWindowArea, kWindowColor);
        picture.DrawZoomed(window_, {0, 0, 40, 40}, {.zoomed = true, .zoom = zoom});
        // Zoom 1 with pan 0 leaves the picture at its own 10 × 6 size, held at the top left
        // corner.
        EXPECT_EQ(BoundsOfColor(window_, kWindowArea, kRed), (PixelRect{0, 0, 10, 6}));
    }
}

TEST_F(PictureDrawingTest, HugeZoomAndPanStayInRange) {
    Picture picture;
    SetSolid(picture, 10, 6, kRed);
    // The scaled size is far beyond 32-bit integers. Converting such a float to an integer is
    // undefined in C++, so the value has to be limited before the conversion.
    picture.DrawZoomed(window_, {0, 0, 40, 40}, {.zoomed = true, .zoom = 1e30f});
    EXPECT_TRUE(IsFilledWith(window_, {0, 0, 40, 40}, kRed));
    // Without this refill, the red of the first draw would hide where the second one ends.
    window_.FillSolidRect(kWindowArea, kWindowColor);
    // The negative panY would push the top edge far below the centre; it is held at the
    // rectangle's top, so red still covers rows 0 to 39.
    picture.DrawZoomed(window_, {0, 0, 40, 40},
                       {.zoomed = true, .zoom = 3e9f, .panX = 2'000'000'000, .panY = -5});
    // Placed far to the left, the picture's right edge saturates at column 20.
    EXPECT_EQ(BoundsOfColor(window_, kWindowArea, kRed), (PixelRect{0, 0, 20, 40}));
}

TEST_F(PictureDrawingTest, SelectionFrameIsFivePixelsJustInside) {
    Picture picture;
    picture.SetCheckerboard(false);
    // The rectangle is 30 × 26, so a five-pixel frame leaves a 20 × 16 interior, which stays white
    // because the picture is empty and its checkerboard is off.
    const PixelRect rect{10, 10, 40, 36};
    picture.DrawZoomed(window_, rect, {.selected = true});
    EXPECT_EQ(BoundsOfColor(window_, kWindowArea, kSelection), rect);
    EXPECT_TRUE(IsFilledWith(window_, {10, 10, 40, 15}, kSelection));
    EXPECT_TRUE(IsFilledWith(window_, {10, 31, 40, 36}, kSelection));
    EXPECT_TRUE(IsFilledWith(window_, {10, 10, 15, 36}, kSelection));
    EXPECT_TRUE(IsFilledWith(window_, {35, 10, 40, 36}, kSelection));
    EXPECT_TRUE(IsFilledWith(window_, {15, 15, 35, 31}, kWhite));
}

}  // namespace
}  // namespace tarveny
