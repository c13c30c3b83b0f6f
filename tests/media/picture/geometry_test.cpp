/*
 * Checks the turns and mirrors pixel by pixel against an untouched copy, then RotateByAngle with
 * its two size modes. The noise pictures have unequal sides, so a swapped width and height or a
 * mixed-up coordinate shows. Quarter turns are verified first by formula; later tests use them as
 * the reference for right angles. The sampled path is checked mainly by its resulting size, since
 * its pixels are not plain copies.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "core/picture/picture.h"
#include "media/picture/geometry.h"
#include "tests/media/picture/picture_fixtures.h"

namespace tarveny {
namespace {

using test::PixelAt;
using test::PixelBytes;

class GeometryTest : public ::testing::Test {
  protected:
    // noise_ has to stay the first member: the two references below bind to its parts, and members
    // are initialised in order of declaration.
    test::NoisePicture noise_{5, 3, 61};
    Picture& picture_ = noise_.picture;
    const Picture& original_ = noise_.original;
};

TEST_F(GeometryTest, QuarterTurnsSwapTheSizeAndMoveEachPixel) {
    ASSERT_TRUE(RotateRight(picture_));
    ASSERT_EQ(picture_.GetWidth(), 3);
    ASSERT_EQ(picture_.GetHeight(), 5);
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 5; ++x) {
            // A right turn sends (x, y) to (height - 1 - y, x), so the top left pixel (0, 0) ends
            // at (2, 0), the top right.
            EXPECT_EQ(PixelAt(picture_, 3 - 1 - y, x), PixelAt(original_, x, y));
        }
    }
    ASSERT_TRUE(RotateLeft(picture_));
    EXPECT_EQ(PixelBytes(picture_), PixelBytes(original_));

    // The picture is back in its first state here, so this left turn is measured from the
    // original: (0, 0) goes to (0, 4).
    ASSERT_TRUE(RotateLeft(picture_));
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 5; ++x) {
            EXPECT_EQ(PixelAt(picture_, y, 5 - 1 - x), PixelAt(original_, x, y));
        }
    }
}

// A turn together with the number of runs after which the picture must be its old self: four for
// quarter turns, two for half turns and mirrors.
struct Repeat {
    const char* name;
    std::function<bool(Picture&)> turn;
    int times;
};

class GeometryIdentityTest : public ::testing::TestWithParam<Repeat> {};

TEST_P(GeometryIdentityTest, RestoresThePicture) {
    test::NoisePicture noise(5, 3, 62);
    for (int i = 0; i < GetParam().times; ++i) {
        ASSERT_TRUE(GetParam().turn(noise.picture));
    }
    EXPECT_EQ(noise.picture.GetWidth(), 5);
    EXPECT_TRUE(noise.IsUnchanged());
}

// GoogleTest finds this overload through the namespace of Repeat and shows the name when a case
// fails.
void PrintTo(const Repeat& repeat, std::ostream* out) {
    *out << repeat.name;
}

INSTANTIATE_TEST_SUITE_P(Turns, GeometryIdentityTest,
                         ::testing::Values(Repeat{"RotateRight", RotateRight, 4},
                                           Repeat{"RotateLeft", RotateLeft, 4},
                                           Repeat{"Rotate180", Rotate180, 2},
                                           Repeat{"MirrorVertical", MirrorVertical, 2},
                                           Repeat{"MirrorHorizontal", MirrorHorizontal, 2}));

TEST_F(GeometryTest, MirrorsAndHalfTurnMoveEachPixel) {
    Picture vertical, horizontal, half;
    vertical.CopyFrom(picture_, FrameCopy::CurrentOnly);
    horizontal.CopyFrom(picture_, FrameCopy::CurrentOnly);
    half.CopyFrom(picture_, FrameCopy::CurrentOnly);
    ASSERT_TRUE(MirrorVertical(vertical));
    ASSERT_TRUE(MirrorHorizontal(horizontal));
    ASSERT_TRUE(Rotate180(half));
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 5; ++x) {
            // MirrorVertical flips top and bottom, MirrorHorizontal flips left and right, and the
            // half turn does both at once.
            EXPECT_EQ(PixelAt(vertical, x, 2 - y), PixelAt(original_, x, y));
            EXPECT_EQ(PixelAt(horizontal, 4 - x, y), PixelAt(original_, x, y));
            EXPECT_EQ(PixelAt(half, 4 - x, 2 - y), PixelAt(original_, x, y));
        }
    }
}

TEST_F(GeometryTest, RotateByAngleZeroChangesNothing) {
    ASSERT_TRUE(RotateByAngle(picture_, 0, 0, RotatedSize::Grown));
    EXPECT_EQ(PixelBytes(picture_), PixelBytes(original_));
}

TEST_F(GeometryTest, RotateByRightAnglesUsesTheQuarterTurns) {
    Picture turned;
    turned.CopyFrom(original_, FrameCopy::CurrentOnly);
    ASSERT_TRUE(RotateLeft(turned));
    // Angles count clockwise, so 270 degrees must equal a single left turn.
    ASSERT_TRUE(RotateByAngle(picture_, 270, 0, RotatedSize::Grown));
    EXPECT_EQ(picture_.GetWidth(), 3);
    EXPECT_EQ(PixelBytes(picture_), PixelBytes(turned));
}

TEST_F(GeometryTest, RotateByRightAngleKeepingTheSizeCentresOnTheOutsideColour) {
    picture_.SetOutsideColor(MakeColorRef(1, 2, 3));
    ASSERT_TRUE(RotateByAngle(picture_, 90, 0, RotatedSize::Kept));
    ASSERT_EQ(picture_.GetWidth(), 5);
    ASSERT_EQ(picture_.GetHeight(), 3);
    // The turned 3 × 5 picture sits in columns 1..3, its rows 1..3.
    EXPECT_EQ(PixelAt(picture_, 0, 1), (Rgb{1, 2, 3}));
    EXPECT_EQ(PixelAt(picture_, 4, 1), (Rgb{1, 2, 3}));
    // The offsets are (5 - 3) / 2 = 1 column and (3 - 5) / 2 = -1 row, so the first and last
    // turned rows are cut off. Picture (1, 0) is turned (0, 1), which came from original (1, 2).
    EXPECT_EQ(PixelAt(picture_, 1, 0), PixelAt(original_, 1, 2));  // turned (0, 1)
    EXPECT_EQ(PixelAt(picture_, 3, 2), PixelAt(original_, 3, 0));  // turned (2, 3)
}

TEST(RotateByAngleTest, GrowsToTheTurnedCorners) {
    Picture picture;
    test::MakeSolid(picture, 10, 10, {50, 60, 70});
    picture.SetOutsideColor(MakeColorRef(255, 255, 255));
    ASSERT_TRUE(RotateByAngle(picture, 45, 0, RotatedSize::Grown));
    // The span runs between the centres of corner pixels 0 and 9, not over ten pixels: 9 × √2 ≈
    // 12.7, cut to 12.
    EXPECT_EQ(picture.GetWidth(), 12);
    EXPECT_EQ(picture.GetHeight(), 12);
    EXPECT_EQ(PixelAt(picture, 6, 6), (Rgb{50, 60, 70}));
    EXPECT_EQ(PixelAt(picture, 0, 0), (Rgb{255, 255, 255}));
}

TEST(RotateByAngleTest, ASecondAngleSendsRightAnglesToTheSampledPath) {
    Picture picture;
    test::MakeNoise(picture, 6, 4, 63);
    // The quarter turn would give 4 × 6, so the smaller size below proves that the other path ran.
    ASSERT_TRUE(RotateByAngle(picture, 90, 1, RotatedSize::Grown));
    // The corners of a 6 × 4 picture turned by 90 degrees span 3 × 5 pixels.
    EXPECT_EQ(picture.GetWidth(), 3);
    EXPECT_EQ(picture.GetHeight(), 5);
}

TEST(RotateByAngleTest, KeepingTheSizeWorksOnAnimations) {
    Picture animation;
    test::MakeAnimation(animation, 4, 3, 2);
    // Only a size change is refused for an animation; with RotatedSize::Kept the angle is allowed.
    ASSERT_TRUE(RotateByAngle(animation, 10, 0, RotatedSize::Kept));
    EXPECT_EQ(animation.GetWidth(), 4);
    EXPECT_EQ(animation.GetFrameCount(), 2);
}

}  // namespace
}  // namespace tarveny
