/*
 * Checks the shears and trapezoid warps, which change a picture in place and return false when
 * they refuse or are stopped. Such a call must leave the picture as it was, so the tests compare
 * it with the original or with a PictureState taken before. Neutral arguments must give the same
 * picture back; other results are checked by size and by single pixels.
 */
#include <gtest/gtest.h>

#include "core/picture/picture.h"
#include "media/picture/warps.h"
#include "tests/media/picture/picture_fixtures.h"

namespace tarveny {
namespace {

using test::PixelAt;
using test::PixelBytes;

TEST(SkewTest, ZeroKeepsThePictureAndAShearGrowsIt) {
    test::NoisePicture kept(10, 8, 2);
    ASSERT_TRUE(Skew(kept.picture, 0, 0));
    EXPECT_TRUE(kept.IsUnchanged());
    test::NoisePicture grown(10, 8, 2);
    grown.picture.SetOutsideColor(MakeColorRef(1, 2, 3));
    ASSERT_TRUE(Skew(grown.picture, 10, 0));
    EXPECT_EQ(grown.picture.GetWidth(), 20);
    EXPECT_EQ(grown.picture.GetHeight(), 8);
    EXPECT_EQ(PixelAt(grown.picture, 10, 0), PixelAt(grown.original, 0, 0));  // the top row moved by 10
    EXPECT_EQ(PixelAt(grown.picture, 0, 0), (Rgb{1, 2, 3}));
    test::NoisePicture both(10, 8, 2);
    ASSERT_TRUE(Skew(both.picture, -4, 6));
    // The size grows by the amount of each shear whatever its sign: 10 + 4 = 14 wide and 8 + 6 =
    // 14 high.
    EXPECT_EQ(both.picture.GetWidth(), 14);
    EXPECT_EQ(both.picture.GetHeight(), 14);
}

TEST(SkewTest, AStopInTheSecondShearLeavesThePicture) {
    test::NoisePicture noise(10, 8, 2);
    {
        // The first shear uses up 8 rows, the height of the picture, so the stop comes three rows
        // into the second, when the first is already done.
        const test::StopAfterRows stop(8 + 3);
        EXPECT_FALSE(Skew(noise.picture, 3, 3));
    }
    EXPECT_EQ(test::PictureState::Of(noise.picture), test::PictureState::Of(noise.original));
}

TEST(TrapezoidTest, FullSizesReproduceThePicture) {
    test::NoisePicture vertical(10, 8, 4);
    ASSERT_TRUE(TrapezoidVertical(vertical.picture, 8, 8, 4, 4));
    EXPECT_TRUE(vertical.IsUnchanged());
    test::NoisePicture horizontal(10, 8, 4);
    ASSERT_TRUE(TrapezoidHorizontal(horizontal.picture, 10, 10, 5, 5));
    EXPECT_TRUE(horizontal.IsUnchanged());
}

TEST(TrapezoidTest, NarrowsTowardsOneEnd) {
    Picture picture;
    test::MakeSolid(picture, 20, 10, {200, 100, 50});
    picture.SetOutsideColor(MakeColorRef(0, 0, 0));
    // The width goes from 20 in row 0 to 4 in row 9 around column 10, so the last row covers
    // column 10 but not column 0.
    ASSERT_TRUE(TrapezoidHorizontal(picture, 20, 4, 10, 10));
    EXPECT_EQ(PixelAt(picture, 10, 0), (Rgb{200, 100, 50}));
    EXPECT_EQ(PixelAt(picture, 0, 9), (Rgb{0, 0, 0}));
    EXPECT_EQ(PixelAt(picture, 10, 9), (Rgb{200, 100, 50}));
}

TEST(TrapezoidTest, RefusesHeightsBelowOneAnimationsAndStops) {
    test::NoisePicture noise(10, 8, 4);
    EXPECT_FALSE(TrapezoidVertical(noise.picture, 0, 8, 4, 4));
    {
        const test::StopAfterRows stop(3);
        EXPECT_FALSE(TrapezoidHorizontal(noise.picture, 4, 8, 5, 5));
        EXPECT_FALSE(TrapezoidVertical(noise.picture, 4, 8, 4, 4));
    }
    EXPECT_TRUE(noise.IsUnchanged());
    Picture animation;
    test::MakeAnimation(animation, 6, 5, 2);
    const test::PictureState before = test::PictureState::Of(animation);
    // Full widths and shears of 0 are accepted for a still picture, so it is the animation that is
    // refused.
    EXPECT_FALSE(TrapezoidHorizontal(animation, 6, 6, 3, 3));
    EXPECT_FALSE(Skew(animation, 0, 0));
    EXPECT_EQ(test::PictureState::Of(animation), before);
}

}  // namespace
}  // namespace tarveny
