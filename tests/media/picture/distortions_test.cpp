/*
 * Checks geometric distortions by comparing the result with the untouched bytes of the same noise
 * picture, or with a source whose colours encode their own position. The fixture gives each test a
 * fresh 20 × 16 picture plus a byte copy of the original. A test distorts picture_ in place and
 * then looks up where each pixel should have come from, at offset (y · 20 + x) · 3. Neutral
 * parameters must reproduce the source exactly, and the others must change it just where the
 * effect reaches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/picture/picture.h"
#include "media/picture/distortions.h"
#include "tests/media/picture/picture_fixtures.h"

namespace tarveny {
namespace {

using test::IsSolid;
using test::PixelAt;
using test::PixelBytes;

// The order of the members matters: picture_ refers into noise_ and original_ is read from it, so
// noise_ has to be declared, and thus constructed, first.
class DistortionTest : public ::testing::Test {
  protected:
    test::NoisePicture noise_{20, 16, 51};
    Picture& picture_ = noise_.picture;
    const std::vector<uint8_t> original_ = PixelBytes(noise_.original);
};

TEST_F(DistortionTest, TwistOfAmountZeroKeepsThePicture) {
    ASSERT_TRUE(Twist(picture_, 7, 5, 0));
    EXPECT_EQ(PixelBytes(picture_), original_);
}

TEST_F(DistortionTest, TwistTurnsMoreFarFromTheCentre) {
    ASSERT_TRUE(Twist(picture_, 10, 8, 30));
    // The centre of the turn must stay where it is: pixel (10, 8) starts at byte (8 · 20 + 10) · 3
    // = 510.
    EXPECT_EQ(PixelAt(picture_, 10, 8), (Rgb{original_[(8 * 20 + 10) * 3], original_[(8 * 20 + 10) * 3 + 1],
                                            original_[(8 * 20 + 10) * 3 + 2]}));
    EXPECT_NE(PixelBytes(picture_), original_);
}

TEST_F(DistortionTest, RippleLeavesEverythingBeyondItsRadius) {
    ASSERT_TRUE(Ripple(picture_, 10, 8, 3, 6));
    const std::vector<uint8_t> rippled = PixelBytes(picture_);
    bool insideChanged = false;
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 20; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * 20 + x) * 3;
            const bool same = std::equal(&rippled[at], &rippled[at] + 3, &original_[at]);
            // The radius itself already counts as outside: pixel (16, 8) lies exactly 6 from the
            // centre and must be untouched. Inside, a single changed pixel is enough, since some
            // samples may land on their own place.
            if (std::hypot(x - 10, y - 8) >= 6) {
                EXPECT_TRUE(same) << x << "," << y;
            } else {
                insideChanged = insideChanged || !same;
            }
        }
    }
    EXPECT_TRUE(insideChanged);
}

TEST_F(DistortionTest, DipInWaterOfHeightZeroKeepsThePicture) {
    ASSERT_TRUE(DipInWater(picture_, 0, 45));
    EXPECT_EQ(PixelBytes(picture_), original_);
}

TEST_F(DistortionTest, DipInWaterChangesOnlyTheRowsBelowTheWaterLine) {
    ASSERT_TRUE(DipInWater(picture_, 6, -1e9f));  // a large negative phase too
    const std::vector<uint8_t> dipped = PixelBytes(picture_);
    // A height of 6 in a picture of 16 rows puts the water line at row 10, so the first 10 · 20 ·
    // 3 = 600 bytes have to stay.
    const std::size_t waterLine = 10 * 20 * 3;
    EXPECT_TRUE(std::equal(dipped.begin(), dipped.begin() + waterLine, original_.begin()));
    EXPECT_FALSE(std::equal(dipped.begin() + waterLine, dipped.end(), original_.begin() + waterLine));
}

TEST_F(DistortionTest, ShiftMovesAndFillsTheUncoveredArea) {
    ASSERT_TRUE(Shift(picture_, 3, -2, {1, 2, 3}));
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 20; ++x) {
            const int32_t fromX = x - 3;
            const int32_t fromY = y + 2;
            // Two of the four bounds suffice: fromX is at most 16 and fromY at least 2, so the
            // uncovered area is the 3 columns on the left and the 2 rows at the bottom.
            if (fromX >= 0 && fromY < 16) {
                const std::size_t at = (static_cast<std::size_t>(fromY) * 20 + fromX) * 3;
                EXPECT_EQ(PixelAt(picture_, x, y), (Rgb{original_[at], original_[at + 1], original_[at + 2]}));
            } else {
                EXPECT_EQ(PixelAt(picture_, x, y), (Rgb{1, 2, 3})) << x << "," << y;
            }
        }
    }
}

TEST_F(DistortionTest, CylinderAroundTheCornerShowsOnlyTheColour) {
    // From the top-left corner no distance can be mapped: every sample lies outside.
    ASSERT_TRUE(Cylinder(picture_, 0, 0, {4, 5, 6}));
    EXPECT_TRUE(IsSolid(picture_, {4, 5, 6}));
}

TEST_F(DistortionTest, CylinderReadsRowsByDistanceAndColumnsByAngle) {
    // Each source pixel tells where it lies: red 10 × row, green 10 × column.
    Picture picture;
    test::MakeSolid(picture, 20, 16, {0, 0, 0});
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 20; ++x) {
            // The largest values are 150 for red and 190 for green, so the encoding fits in a
            // byte, and one step of colour stands for a tenth of a pixel.
            test::SetPixel(picture, x, y, {static_cast<uint8_t>(10 * y), static_cast<uint8_t>(10 * x), 0});
        }
    }
    ASSERT_TRUE(Cylinder(picture, 10, 8, {9, 9, 9}));
    // Straight above the centre (angle 3π/2): one column for every distance, the rows
    // 16 / √(10² + 8²) apart a pixel of distance.
    const double perRadius = 16 / std::hypot(10.0, 8.0);
    // The divisor is the largest angle a pixel can have around (10, 8), that of pixel (19, 7),
    // just short of a full turn. The column comes out at about 4.73, so green should be near 47.
    const double column = 20 - 1.5 * std::numbers::pi * 20 / (std::atan2(-1.0, 9.0) + 2 * std::numbers::pi);
    for (int32_t distance : {1, 3, 6}) {
        const Rgb sample = PixelAt(picture, 10, 8 - distance);
        // A tolerance of 1 demands interpolation between rows: at distance 1 the source row is
        // 1.25, so red should be near 12.5, and reading the nearest row would give 10.
        EXPECT_NEAR(sample.red, 10 * distance * perRadius, 1) << distance;
        EXPECT_NEAR(sample.green, 10 * column, 1) << distance;
    }
}

}  // namespace
}  // namespace tarveny
