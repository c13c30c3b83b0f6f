/*
 * Checks fills, frames, stretched and tiled RGB rows and copies between contexts by reading back
 * the pixels of small in-memory bitmaps. A test draws in logical coordinates, which the viewport
 * origin shifts, and where it moved the origin it sets it back to (0, 0) before measuring in
 * bitmap pixels. Areas around the target are checked as well, so that drawing too much fails like
 * drawing too little. Operations that refuse their input return false and must leave the target as
 * it was.
 */
#include "platform/drawing/cdc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/drawing/cmem_dc.h"
#include "tests/support/drawing_probe.h"

namespace tarveny {
namespace {

using namespace test;
using namespace test::colors;

// A CDC over a black bitmap of that size whose logical coordinates are its pixels.
class Canvas : public CMemDC {
  public:
    Canvas(int32_t width, int32_t height)
        : CMemDC(nullptr, PixelRect::FromSize(0, 0, width, height), CopyBack::Never) {}
};

TEST(CdcTest, FillSolidRectCoversExactlyTheRectangle) {
    Canvas canvas(10, 10);
    canvas.FillSolidRect({2, 3, 6, 8}, kRed);
    EXPECT_EQ(BoundsOfColor(canvas, {0, 0, 10, 10}, kRed), (PixelRect{2, 3, 6, 8}));
    EXPECT_TRUE(IsFilledWith(canvas, {2, 3, 6, 8}, kRed));
}

TEST(CdcTest, FillOfAnEmptyRectangleDrawsNothing) {
    Canvas canvas(10, 10);
    // The first rectangle has its right edge left of its left one, the second has no width;
    // neither may be swapped or widened into something visible.
    canvas.FillSolidRect({6, 3, 2, 8}, kRed);
    canvas.FillSolidRect({2, 3, 2, 8}, kRed);
    EXPECT_TRUE(IsFilledWith(canvas, {0, 0, 10, 10}, kBlack));
}

TEST(CdcTest, FrameRectOutlinesTheInsideOfTheRectangle) {
    Canvas canvas(10, 10);
    canvas.FrameRect({2, 3, 7, 9}, kGreen);
    EXPECT_EQ(BoundsOfColor(canvas, {0, 0, 10, 10}, kGreen), (PixelRect{2, 3, 7, 9}));
    EXPECT_TRUE(IsFilledWith(canvas, {2, 3, 7, 4}, kGreen));
    EXPECT_TRUE(IsFilledWith(canvas, {2, 8, 7, 9}, kGreen));
    EXPECT_TRUE(IsFilledWith(canvas, {2, 3, 3, 9}, kGreen));
    EXPECT_TRUE(IsFilledWith(canvas, {6, 3, 7, 9}, kGreen));
    // The frame is one pixel thick, so everything from (3, 4) up to (6, 8) keeps the black of the
    // new bitmap.
    EXPECT_TRUE(IsFilledWith(canvas, {3, 4, 6, 8}, kBlack));
}

TEST(CdcTest, StretchRgbRowsTakesTheNearestPixelByDefault) {
    Canvas canvas(8, 8);
    EXPECT_EQ(canvas.GetStretchMode(), StretchMode::ColorOnColor);
    // Two by two pixels onto four by four: each source pixel becomes a block of two by two.
    ASSERT_TRUE(canvas.StretchRgbRows({2, 2, 6, 6}, RgbRowsOf(kQuad), 2, 2));
    EXPECT_TRUE(ShowsQuad(canvas, {2, 2, 6, 6}));
    EXPECT_TRUE(IsFilledWith(canvas, {0, 0, 8, 2}, kBlack));
    EXPECT_TRUE(IsFilledWith(canvas, {0, 6, 8, 8}, kBlack));
}

TEST(CdcTest, StretchRgbRowsShrinksToTheRectangle) {
    Canvas canvas(8, 8);
    // A single colour makes the result independent of which source pixels are picked, so only the
    // covered area is tested.
    ASSERT_TRUE(canvas.StretchRgbRows({1, 1, 3, 2}, SolidRgbRows(40, 20, kBlue), 40, 20));
    EXPECT_EQ(BoundsOfColor(canvas, {0, 0, 8, 8}, kBlue), (PixelRect{1, 1, 3, 2}));
}

TEST(CdcTest, HalftoneBlendsNeighbouringPixels) {
    Canvas canvas(16, 1);
    EXPECT_EQ(canvas.SetStretchMode(StretchMode::Halftone), StretchMode::ColorOnColor);
    const std::array<uint32_t, 2> blackWhite = {kBlack, kWhite};
    ASSERT_TRUE(canvas.StretchRgbRows({0, 0, 16, 1}, RgbRowsOf(blackWhite), 2, 1));
    const std::vector<uint32_t> row = PixelsOf(canvas, {0, 0, 16, 1});
    // Nearest sampling could only give black or white here; any other value shows that the two
    // pixels were blended.
    const bool hasGrey = std::any_of(
        row.begin(), row.end(), [](uint32_t pixel) { return pixel != kBlack && pixel != kWhite; });
    EXPECT_TRUE(hasGrey);
}

struct RefusedRows {
    const char* name;
    std::vector<uint8_t> rgb;
    int32_t width;
    int32_t height;
};

TEST(CdcTest, StretchAndTileRefuseBadRowsAndDrawNothing) {
    // Two by two pixels need 12 bytes, so the first case has 11. In the last one, width times
    // height times 3 is about 1.4e19, more than a signed 64-bit number holds, so a size check that
    // wraps round could accept the 12 bytes. The rows are white to make any drawing show on black.
    const std::vector<RefusedRows> cases = {
        {"one byte short", std::vector<uint8_t>(2 * 2 * 3 - 1, 0xFF), 2, 2},
        {"zero width", std::vector<uint8_t>(12, 0xFF), 0, 2},
        {"negative height", std::vector<uint8_t>(12, 0xFF), 2, -1},
        {"overflowing size", std::vector<uint8_t>(12, 0xFF), 0x7FFFFFFF, 0x7FFFFFFF},
    };
    for (const RefusedRows& entry : cases) {
        SCOPED_TRACE(entry.name);
        Canvas canvas(4, 4);
        EXPECT_FALSE(canvas.StretchRgbRows({0, 0, 4, 4}, entry.rgb, entry.width, entry.height));
        EXPECT_FALSE(canvas.TileRgbRows({0, 0, 4, 4}, entry.rgb, entry.width, entry.height));
        EXPECT_TRUE(IsFilledWith(canvas, {0, 0, 4, 4}, kBlack));
    }
}

TEST(CdcTest, ViewportOriginMovesLogicalCoordinates) {
    Canvas canvas(10, 10);
    EXPECT_EQ(canvas.SetViewportOrigin({5, 7}), (PixelPoint{0, 0}));
    canvas.FillSolidRect({0, 0, 2, 1}, kRed);
    // GetPixel takes logical coordinates too: (0, 0) is the bitmap's pixel (5, 7) here.
    EXPECT_EQ(canvas.GetPixel(0, 0), kRed);
    // Returns the origin it replaces, and the bounds below are then in bitmap pixels.
    EXPECT_EQ(canvas.SetViewportOrigin({0, 0}), (PixelPoint{5, 7}));
    EXPECT_EQ(BoundsOfColor(canvas, {0, 0, 10, 10}, kRed), (PixelRect{5, 7, 7, 8}));
}

TEST(CdcTest, TileRgbRowsRepeatsFromTheAreaCorner) {
    Canvas canvas(12, 12);
    canvas.SetViewportOrigin({-1, 2});
    // The area starts at an odd column and an odd row of the bitmap. A pattern counted from the
    // bitmap's corner would begin with white, not with red. Five columns of a two pixel wide tile
    // also cut the last tile in half.
    ASSERT_TRUE(canvas.TileRgbRows({4, 3, 9, 8}, RgbRowsOf(kQuad), 2, 2));
    canvas.SetViewportOrigin({0, 0});
    // The area lies at columns 3..7 and rows 5..9 of the bitmap.
    const std::vector<uint32_t> expectedRow0 = {kRed, kGreen, kRed, kGreen, kRed};
    const std::vector<uint32_t> expectedRow1 = {kBlue, kWhite, kBlue, kWhite, kBlue};
    EXPECT_EQ(PixelsOf(canvas, {3, 5, 8, 6}), expectedRow0);
    EXPECT_EQ(PixelsOf(canvas, {3, 6, 8, 7}), expectedRow1);
    // Row 9 is the fifth row of the area, so it shows the first row of the tile again.
    EXPECT_EQ(PixelsOf(canvas, {3, 9, 8, 10}), expectedRow0);
    EXPECT_TRUE(IsFilledWith(canvas, {0, 0, 12, 5}, kBlack));
    EXPECT_TRUE(IsFilledWith(canvas, {8, 0, 12, 12}, kBlack));
    EXPECT_TRUE(IsFilledWith(canvas, {0, 10, 12, 12}, kBlack));
}

TEST(CdcTest, BitBltCopiesBetweenLogicalCoordinates) {
    Canvas source(6, 6);
    source.FillSolidRect({1, 1, 3, 3}, kRed);
    source.SetViewportOrigin({-1, -1});  // logical (2, 2) is the bitmap's (1, 1)
    Canvas target(10, 10);
    target.SetViewportOrigin({3, 0});
    // The origin moves the target to columns 4 and 5, rows 4 and 5, and the source starts at its
    // bitmap's (1, 1), so exactly the red square arrives.
    ASSERT_TRUE(target.BitBlt({1, 4, 3, 6}, source, {2, 2}));
    target.SetViewportOrigin({0, 0});
    EXPECT_EQ(BoundsOfColor(target, {0, 0, 10, 10}, kRed), (PixelRect{4, 4, 6, 6}));
}

TEST(CdcTest, BitBltLeavesOutWhatLiesOutsideTheSource) {
    Canvas source(4, 4);
    source.FillSolidRect({0, 0, 4, 4}, kGreen);
    Canvas target(10, 10);
    target.FillSolidRect({0, 0, 10, 10}, kWhite);
    // Target (0, 0) would read source (-2, -3), so the four by four source lands at (2, 3).
    // Missing source pixels are no failure: the copy succeeds and the white around it stays.
    ASSERT_TRUE(target.BitBlt({0, 0, 10, 10}, source, {-2, -3}));
    EXPECT_EQ(BoundsOfColor(target, {0, 0, 10, 10}, kGreen), (PixelRect{2, 3, 6, 7}));
    EXPECT_EQ(BoundsOfColor(target, {0, 0, 10, 10}, kWhite), (PixelRect{0, 0, 10, 10}));
}

TEST(CdcTest, BitBltWithinOneContextHandlesOverlap) {
    Canvas canvas(6, 1);
    const std::array<uint32_t, 6> row = {kRed, kGreen, kBlue, kWhite, kBlack, kBlack};
    canvas.StretchRgbRows({0, 0, 6, 1}, RgbRowsOf(row), 6, 1);
    // A plain copy from left to right would read columns 2 and 3 after overwriting them and end in
    // red, green instead of blue, white.
    ASSERT_TRUE(canvas.BitBlt({2, 0, 6, 1}, canvas, {0, 0}));
    const std::vector<uint32_t> expected = {kRed, kGreen, kRed, kGreen, kBlue, kWhite};
    EXPECT_EQ(PixelsOf(canvas, {0, 0, 6, 1}), expected);
}

TEST(CdcTest, StretchBltScalesBySamplingNearestPixels) {
    Canvas source(2, 2);
    source.StretchRgbRows({0, 0, 2, 2}, RgbRowsOf(kQuad), 2, 2);
    Canvas target(8, 8);
    // Each source pixel becomes a block of three by three.
    ASSERT_TRUE(target.StretchBlt({0, 0, 6, 6}, source, {0, 0, 2, 2}));
    EXPECT_TRUE(ShowsQuad(target, {0, 0, 6, 6}));
    EXPECT_TRUE(IsFilledWith(target, {6, 0, 8, 8}, kBlack));
}

TEST(CdcTest, StretchBltRefusesAnEmptySource) {
    Canvas source(2, 2);
    Canvas target(4, 4);
    target.FillSolidRect({0, 0, 4, 4}, kWhite);
    // The source rectangle is 0 wide, from column 1 to column 1.
    EXPECT_FALSE(target.StretchBlt({0, 0, 4, 4}, source, {1, 1, 1, 2}));
    EXPECT_TRUE(IsFilledWith(target, {0, 0, 4, 4}, kWhite));
}

TEST(CdcTest, GetPixelOutsideTheSurfaceIsInvalid) {
    Canvas canvas(3, 3);
    EXPECT_EQ(canvas.GetPixel(2, 2), kBlack);
    // Column 3 is the first one past the edge. The result differs from black, so callers can tell
    // it from an unpainted pixel.
    EXPECT_EQ(canvas.GetPixel(3, 0), kInvalidColor);
    EXPECT_EQ(canvas.GetPixel(0, -1), kInvalidColor);
}

TEST(CdcTest, AContextWithoutSurfaceRefusesEveryCopy) {
    // A width of 0 leaves the context without a bitmap. Copies must fail in both directions, with
    // it as target and as source.
    Canvas nothing(0, 5);
    Canvas canvas(4, 4);
    EXPECT_FALSE(nothing.HasSurface());
    EXPECT_FALSE(nothing.StretchRgbRows({0, 0, 2, 2}, RgbRowsOf(kQuad), 2, 2));
    EXPECT_FALSE(nothing.BitBlt({0, 0, 2, 2}, canvas, {0, 0}));
    EXPECT_FALSE(canvas.BitBlt({0, 0, 2, 2}, nothing, {0, 0}));
    EXPECT_EQ(nothing.GetPixel(0, 0), kInvalidColor);
}

}  // namespace
}  // namespace tarveny
