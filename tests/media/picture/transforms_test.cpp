/*
 * Checks the turning, scaling and shifting of pictures and single points. TransformBlur and
 * AffineTransform change the picture they are given, so their results are compared with the
 * original that NoisePicture keeps beside it. PasteTransformed writes part of a source into a
 * separate target. The point functions are checked against values worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/picture/picture.h"
#include "media/picture/transforms.h"
#include "tests/media/picture/picture_fixtures.h"

namespace tarveny {
namespace {

using test::PixelAt;
using test::PixelBytes;

TEST(TransformBlurTest, NoMovementKeepsThePicture) {
    test::NoisePicture noise(12, 10, 3);
    ASSERT_TRUE(TransformBlur(noise.picture, 6, 5, 0, 0, 0, 0, 1, 1, 5, {}));
    EXPECT_TRUE(noise.IsUnchanged());
}

TEST(TransformBlurTest, AShiftBlursAndTheGuardsRefuse) {
    test::NoisePicture noise(12, 10, 3);
    // The refusals are for a last number of 1.5, a scale of 0 and a NaN. They run before the
    // accepted call, so one IsUnchanged covers all three.
    EXPECT_FALSE(TransformBlur(noise.picture, 6, 5, 3, 0, 0, 0, 1, 1, 1.5f, {}));
    EXPECT_FALSE(TransformBlur(noise.picture, 6, 5, 3, 0, 0, 0, 0, 1, 4, {}));
    EXPECT_FALSE(TransformBlur(noise.picture, 6, 5, 3, 0, 0, 0, 1, 1, NAN, {}));
    EXPECT_TRUE(noise.IsUnchanged());
    ASSERT_TRUE(TransformBlur(noise.picture, 6, 5, 3, 2, 10, 10, 1.2f, 1.2f, 4, {}));
    EXPECT_FALSE(noise.IsUnchanged());
}

TEST(AffineTransformTest, IdentityKeepsAndFullTintPaints) {
    for (const float angle : {0.0f, 30.0f}) {
        test::NoisePicture noise(10, 8, 5);
        ASSERT_TRUE(AffineTransform(noise.picture, 5, 4, 0, 0, angle, angle, 1, 1, {}, 0, 0));
        EXPECT_EQ(noise.IsUnchanged(), angle == 0) << angle;
    }
    test::NoisePicture tinted(10, 8, 5);
    ASSERT_TRUE(AffineTransform(tinted.picture, 5, 4, 0, 0, 0, 0, 1, 1, {9, 8, 7}, 1, MakeColorRef(1, 1, 1)));
    EXPECT_TRUE(test::IsSolid(tinted.picture, {9, 8, 7}));
}

TEST(AffineTransformTest, MovedPixelsAndFillAround) {
    test::NoisePicture noise(10, 8, 5);
    // A shift of 3 puts source column 2 at column 5. Column 0 would come from column -3, so it
    // takes the fill colour.
    ASSERT_TRUE(AffineTransform(noise.picture, 5, 4, 3, 0, 0, 0, 1, 1, {}, 0, MakeColorRef(1, 2, 3)));
    EXPECT_EQ(PixelAt(noise.picture, 5, 2), PixelAt(noise.original, 2, 2));
    EXPECT_EQ(PixelAt(noise.picture, 0, 2), (Rgb{1, 2, 3}));
    EXPECT_FALSE(AffineTransform(noise.picture, 5, 4, 0, 0, 0, 0, 0, 1, {}, 0, 0));
}

TEST(AffineTransformTest, NinetyDegreesOutsideTheSpecialPairsSamplesThePicture) {
    // θ of 90 degrees: dividing by cos θ alone would give only the fill colour.
    test::NoisePicture noise(9, 9, 5);
    ASSERT_TRUE(AffineTransform(noise.picture, 4, 4, 0, 0, 90, 80, 1, 1, {}, 0, MakeColorRef(1, 2, 3)));
    EXPECT_FALSE(test::IsSolid(noise.picture, {1, 2, 3}));
    // Without a shift the pivot (4, 4) maps to itself whatever the angles, so it must show a
    // source pixel.
    EXPECT_NE(PixelAt(noise.picture, 4, 4), (Rgb{1, 2, 3}));
}

TEST(TransformPointTest, TurnsScalesAndMoves) {
    const FloatPoint moved = TransformPoint(3, 2, 1, 1, 10, 20, 0, 2, 3);
    // The offset from the pivot (1, 1) is scaled, then pivot and shift are added: x = 15 and y =
    // 24.
    EXPECT_FLOAT_EQ(moved.x, 1 + 2 * 2 + 10);
    EXPECT_FLOAT_EQ(moved.y, 1 + 1 * 3 + 20);
    const FloatPoint turned = TransformPoint(2, 0, 0, 0, 0, 0, 90, 1, 1);
    // The cosine of 90 degrees does not come out as exactly 0 in floating point, hence the
    // tolerance.
    EXPECT_NEAR(turned.x, 0, 1e-4);
    EXPECT_NEAR(turned.y, 2, 1e-4);
    const FloatPoint back = InverseTransformPoint(5, 4, 2, 2, 3, 2, 0, 0, 1, 1);
    EXPECT_FLOAT_EQ(back.x, 2);
    EXPECT_FLOAT_EQ(back.y, 2);
}

TEST(PasteTransformedTest, PastesTheMovedRectangleOnly) {
    Picture target;
    test::MakeSolid(target, 12, 10, {0, 0, 0});
    test::NoisePicture source(12, 10, 8);
    ASSERT_TRUE(PasteTransformed(target, source.picture, 2, 2, 4, 4, 0, 0, 5, 3, 0, 0, 1, 1, {}, 0, 0));
    for (int32_t y = 0; y < 10; ++y) {
        for (int32_t x = 0; x < 12; ++x) {
            // The corners (2, 2) and (4, 4) are both included, so 3 by 3 pixels move by (5, 3) to
            // columns 7 to 9 and rows 5 to 7.
            const bool inBox = x >= 7 && x <= 9 && y >= 5 && y <= 7;
            EXPECT_EQ(PixelAt(target, x, y), inBox ? PixelAt(source.picture, x - 5, y - 3) : Rgb{}) << x << "," << y;
        }
    }
}

TEST(PasteTransformedTest, RefusesASourceOfAnotherSize) {
    test::NoisePicture target(12, 10, 8);
    test::NoisePicture source(11, 10, 8);
    EXPECT_FALSE(PasteTransformed(target.picture, source.picture, 0, 0, 4, 4, 0, 0, 1, 1, 0, 0, 1, 1, {}, 0, 0));
    EXPECT_TRUE(target.IsUnchanged());
}

}  // namespace
}  // namespace tarveny
