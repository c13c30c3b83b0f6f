/*
 * Checks the operations that combine one picture with another: placing a source at an offset,
 * stamping or colouring through a mask, and mixing two pictures. The pictures are tiny and mostly
 * of one colour, so that each expected byte can be worked out by hand. Besides the arithmetic, the
 * tests fix what counts as failure: unequal sizes and missing pixels are refused, while an offset
 * outside the picture is accepted by Paste and refused by PasteWithMask.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

#include "core/picture/picture.h"
#include "media/picture/placing.h"
#include "tests/media/picture/picture_fixtures.h"

namespace tarveny {
namespace {

using test::IsSolid;
using test::PixelAt;
using test::PixelBytes;

using PlaceFunction = bool (*)(Picture&, const Picture&, int32_t, int32_t);

// One byte of the target, one of the source and what they must become. All three channels get the
// same value, so one number describes a pixel.
struct ByteCase {
    const char* name;
    PlaceFunction place;
    uint8_t target;
    uint8_t source;
    uint8_t expected;
};

void PrintTo(const ByteCase& c, std::ostream* out) {
    *out << c.name << " " << int{c.source} << " onto " << int{c.target};
}

class PlacingByteTest : public ::testing::TestWithParam<ByteCase> {};

// The source is a single pixel set in the middle of a 3 × 3 target. Its left neighbour is checked
// too, to show that nothing beside the source's area changes.
TEST_P(PlacingByteTest, CombinesEachByte) {
    const ByteCase& c = GetParam();
    Picture picture, source;
    test::MakeSolid(picture, 3, 3, {c.target, c.target, c.target});
    test::MakeSolid(source, 1, 1, {c.source, c.source, c.source});
    ASSERT_TRUE(c.place(picture, source, 1, 1));
    EXPECT_EQ(PixelAt(picture, 1, 1), (Rgb{c.expected, c.expected, c.expected}));
    EXPECT_EQ(PixelAt(picture, 0, 1), (Rgb{c.target, c.target, c.target}));
}

// 200 + 100 = 300 wraps to 300 - 256 = 44 in AddPixels but is held at 255 in the clamped version.
// Subtracting takes the source from the target and is held at 0, so 100 - 200 gives 0.
INSTANTIATE_TEST_SUITE_P(Bytes, PlacingByteTest,
                         ::testing::Values(ByteCase{"AddPixels", AddPixels, 200, 100, 44},
                                           ByteCase{"AddPixelsClamped", AddPixelsClamped, 200, 100, 255},
                                           ByteCase{"SubtractPixelsAt", SubtractPixelsAt, 100, 200, 0},
                                           ByteCase{"SubtractPixelsAt", SubtractPixelsAt, 200, 100, 100},
                                           ByteCase{"Paste", Paste, 7, 99, 99}));

TEST(PasteTest, SkipsWhatFallsOutside) {
    Picture picture, source;
    test::MakeSolid(picture, 4, 3, {0, 0, 0});
    test::MakeNoise(source, 3, 3, 101);
    ASSERT_TRUE(Paste(picture, source, -1, 2));
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 4; ++x) {
            // At offset (-1, 2) source column 0 falls off the left, and columns 1 and 2 land on
            // columns 0 and 1. Source row 0 lands on row 2, and the other source rows fall below
            // the picture.
            const bool covered = y == 2 && x <= 1;
            EXPECT_EQ(PixelAt(picture, x, y), covered ? PixelAt(source, x + 1, 0) : (Rgb{0, 0, 0}));
        }
    }
    // Entirely outside: nothing to do, which is not a failure.
    EXPECT_TRUE(Paste(picture, source, 2'000'000'000, 0));
    EXPECT_FALSE(Paste(picture, Picture(), 0, 0));
}

// The areas read and written overlap. Copying in place from the top left would carry pixel (0, 0)
// along to (1, 1), then (2, 2), then (3, 3); the check at (3, 3) would catch that, since the old
// pixel (2, 2) is expected there.
TEST(PasteTest, PastingAPictureOntoItselfReadsTheOldPixels) {
    Picture picture;
    test::MakeNoise(picture, 4, 4, 102);
    Picture original;
    original.CopyFrom(picture, FrameCopy::CurrentOnly);
    ASSERT_TRUE(Paste(picture, picture, 1, 1));
    EXPECT_EQ(PixelAt(picture, 3, 3), PixelAt(original, 2, 2));
    EXPECT_EQ(PixelAt(picture, 1, 1), PixelAt(original, 0, 0));
}

TEST(StampColorWhereBlackTest, ColoursOnlyUnderBlack) {
    Picture picture, stencil;
    test::MakeSolid(picture, 2, 1, {50, 50, 50});
    // The second stencil pixel has a blue of 1, which is already not black: all three bytes must
    // be 0 for the colour to be set.
    stencil.SetPixels({0, 0, 0, 0, 0, 1}, 2, 1);
    ASSERT_TRUE(StampColorWhereBlack(picture, stencil, 0, 0, MakeColorRef(9, 8, 7)));
    EXPECT_EQ(PixelAt(picture, 0, 0), (Rgb{9, 8, 7}));
    EXPECT_EQ(PixelAt(picture, 1, 0), (Rgb{50, 50, 50}));
}

TEST(PasteWithMaskTest, MaskWeighsTheSource) {
    Picture picture, source, mask;
    test::MakeSolid(picture, 3, 1, {100, 100, 100});
    test::MakeSolid(source, 3, 1, {200, 200, 200});
    // The red bytes 255, 0 and 128 take all, none and about half of the source: 100 + 100 · 128 /
    // 255 = 150.2, which gives 150.
    mask.SetPixels({255, 0, 0, 0, 255, 255, 128, 0, 0}, 3, 1);
    ASSERT_TRUE(PasteWithMask(picture, source, mask, 0, 0));
    EXPECT_EQ(PixelAt(picture, 0, 0), (Rgb{200, 200, 200}));
    EXPECT_EQ(PixelAt(picture, 1, 0), (Rgb{100, 100, 100}));  // only the red byte counts
    EXPECT_EQ(PixelAt(picture, 2, 0), (Rgb{150, 150, 150}));
}

TEST(PasteWithMaskTest, RefusesOtherMaskSizesAndNoOverlap) {
    Picture picture, source, mask;
    test::MakeSolid(picture, 3, 1, {100, 100, 100});
    test::MakeSolid(source, 2, 1, {200, 200, 200});
    // The mask has as many pixels as the source, two, but stands upright, so the width and height
    // must match and not just the size of the data.
    test::MakeSolid(mask, 1, 2, {255, 0, 0});
    EXPECT_FALSE(PasteWithMask(picture, source, mask, 0, 0));
    test::MakeSolid(mask, 2, 1, {255, 0, 0});
    // A source at column 3 begins just past the last column, and one pixel high at row -1 ends
    // just above the picture. Both count as failures and leave the picture alone; at column 2,
    // further down, one column overlaps and that suffices.
    EXPECT_FALSE(PasteWithMask(picture, source, mask, 3, 0));
    EXPECT_FALSE(PasteWithMask(picture, source, mask, 0, -1));
    EXPECT_TRUE(IsSolid(picture, {100, 100, 100}));
    ASSERT_TRUE(PasteWithMask(picture, source, mask, 2, 0));
    EXPECT_EQ(PixelAt(picture, 2, 0), (Rgb{200, 200, 200}));
}

TEST(BlendWithTest, WeighsThisPictureByA) {
    Picture picture, other;
    test::MakeNoise(picture, 3, 2, 103);
    const std::vector<uint8_t> original = PixelBytes(picture);
    test::MakeSolid(other, 3, 2, {10, 20, 30});
    // The order of these steps matters: a weight of 1 leaves the noise as it is, then a weight of
    // 0 replaces it with the other picture. The refusals of NaN and of a wider picture are then
    // checked against that solid colour.
    ASSERT_TRUE(BlendWith(picture, other, 1));
    EXPECT_EQ(PixelBytes(picture), original);
    ASSERT_TRUE(BlendWith(picture, other, 0));
    EXPECT_TRUE(IsSolid(picture, {10, 20, 30}));
    EXPECT_FALSE(BlendWith(picture, other, std::nanf("")));
    Picture wide;
    test::MakeSolid(wide, 4, 2, {0, 0, 0});
    EXPECT_FALSE(BlendWith(picture, wide, 0.5f));
    EXPECT_TRUE(IsSolid(picture, {10, 20, 30}));
}

TEST(BlendByMaskTest, WeighsByTheMasksRedByte) {
    Picture picture, other, mask;
    test::MakeSolid(picture, 3, 1, {200, 200, 200});
    test::MakeSolid(other, 3, 1, {100, 100, 100});
    // Here a high mask byte keeps the picture itself, the reverse of PasteWithMask, where it takes
    // the source. The byte 51 is a weight of 51 / 255 = 0.2: 0.2 · 200 + 0.8 · 100 = 120.
    mask.SetPixels({255, 0, 0, 0, 255, 255, 51, 0, 0}, 3, 1);
    ASSERT_TRUE(BlendByMask(picture, other, mask));
    EXPECT_EQ(PixelAt(picture, 0, 0), (Rgb{200, 200, 200}));
    EXPECT_EQ(PixelAt(picture, 1, 0), (Rgb{100, 100, 100}));
    EXPECT_EQ(PixelAt(picture, 2, 0), (Rgb{120, 120, 120}));
    Picture smallMask;
    test::MakeSolid(smallMask, 2, 1, {0, 0, 0});
    EXPECT_FALSE(BlendByMask(picture, other, smallMask));
}

TEST(ColorizeByMaskTest, ReplacesOrBlendsWhereTheMaskIsSet) {
    Picture picture, mask;
    test::MakeSolid(picture, 3, 1, {100, 100, 100});
    // The first pixel has a red of 0 although its other bytes are 255, so it counts as not set.
    // Replace gives the full colour for any red above 0, here 51 as well as 255, while Blend uses
    // the byte as a weight.
    mask.SetPixels({0, 255, 255, 255, 0, 0, 51, 0, 0}, 3, 1);
    Picture blended;
    // The copy has to be taken before Replace overwrites the picture, so that both ways of
    // colouring start from the same grey.
    blended.CopyFrom(picture, FrameCopy::CurrentOnly);
    ASSERT_TRUE(ColorizeByMask(picture, mask, MakeColorRef(200, 0, 50), MaskColoring::Replace));
    EXPECT_EQ(PixelAt(picture, 0, 0), (Rgb{100, 100, 100}));
    EXPECT_EQ(PixelAt(picture, 1, 0), (Rgb{200, 0, 50}));
    EXPECT_EQ(PixelAt(picture, 2, 0), (Rgb{200, 0, 50}));
    ASSERT_TRUE(ColorizeByMask(blended, mask, MakeColorRef(200, 0, 50), MaskColoring::Blend));
    EXPECT_EQ(PixelAt(blended, 1, 0), (Rgb{200, 0, 50}));
    // a = 51 · 0.003921569 is a hair above 0.2 in single precision: the truncated mixes of
    // 100 with 0 and 50 land just below 80 and 90.
    EXPECT_EQ(PixelAt(blended, 2, 0), (Rgb{120, 79, 89}));
    Picture wideMask;
    test::MakeSolid(wideMask, 4, 1, {255, 0, 0});
    EXPECT_FALSE(ColorizeByMask(blended, wideMask, 0, MaskColoring::Replace));
}

}  // namespace
}  // namespace tarveny
