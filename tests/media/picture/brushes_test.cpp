/*
 * Round brush dabs are painted on small pictures and compared pixel by pixel with the expected
 * disc. The picture's mask links the dabs of a stroke: a dab marks the pixels it treats, and a
 * once-per-stroke dab skips marked ones until the mask is emptied. Colour mixing cuts fractions
 * off, which the expected values depend on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/picture/picture.h"
#include "media/picture/brushes.h"
#include "tests/media/picture/picture_fixtures.h"

namespace tarveny {
namespace {

using test::PixelAt;

constexpr Rgb kGrey{100, 100, 100};

// The dab of size 6 around (5, 5): the pixels whose truncated distance is at most 3.
bool InDab(int32_t x, int32_t y) {
    // Truncation makes the disc wider than an exact radius of 3: an offset of (3, 2) is 3.6 away
    // and counts, while (3, 3) is 4.2 away and does not.
    return static_cast<int32_t>(std::hypot(x - 5, y - 5)) <= 3;
}

TEST(PaintDiscTest, PaintsTheDiscAndMarksTheMask) {
    Picture picture;
    test::MakeSolid(picture, 11, 11, kGrey);
    // The mask does not exist before the first dab; painting creates it.
    ASSERT_TRUE(picture.HasNoMask());
    ASSERT_TRUE(PaintDisc(picture, 5, 5, 6, 0.5f, {200, 0, 50}, BrushPass::EveryDab));
    ASSERT_FALSE(picture.HasNoMask());
    for (int32_t y = 0; y < 11; ++y) {
        for (int32_t x = 0; x < 11; ++x) {
            const bool painted = InDab(x, y);
            // Half strength gives the mean of old and new: (100 + 200) / 2, (100 + 0) / 2, (100 +
            // 50) / 2.
            EXPECT_EQ(PixelAt(picture, x, y), painted ? (Rgb{150, 50, 75}) : kGrey) << x << "," << y;
            EXPECT_EQ(picture.GetMask()[y * 11 + x], painted ? 1 : 0);
        }
    }
}

TEST(PaintDiscTest, OncePerStrokeSkipsMarkedPixels) {
    Picture picture;
    test::MakeSolid(picture, 11, 11, kGrey);
    ASSERT_TRUE(PaintDisc(picture, 5, 5, 6, 0.5f, {200, 0, 50}, BrushPass::OncePerStroke));
    // The same dab again has no effect, because the first one marked its pixels.
    ASSERT_TRUE(PaintDisc(picture, 5, 5, 6, 0.5f, {200, 0, 50}, BrushPass::OncePerStroke));
    EXPECT_EQ(PixelAt(picture, 5, 5), (Rgb{150, 50, 75}));
    ASSERT_TRUE(PaintDisc(picture, 5, 5, 6, 0.5f, {200, 0, 50}, BrushPass::EveryDab));
    // EveryDab ignores the marks and mixes again: 150 to 175, 50 to 25, and 75 to 62.5, cut to 62.
    EXPECT_EQ(PixelAt(picture, 5, 5), (Rgb{175, 25, 62}));
}

TEST(PaintDiscTest, DabsAtTheEdgeOrFarAwayStayInside) {
    Picture picture;
    test::MakeSolid(picture, 6, 4, kGrey);
    ASSERT_TRUE(PaintDisc(picture, 0, 0, 4, 1, {0, 0, 0}, BrushPass::EveryDab));
    EXPECT_EQ(PixelAt(picture, 0, 0), (Rgb{0, 0, 0}));
    // Size 4 reaches two pixels from the centre, so column 2 is the last one painted.
    EXPECT_EQ(PixelAt(picture, 2, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(PixelAt(picture, 3, 0), kGrey);
    // The left edge would be -3'000'000'000, outside int32_t, so the bounds need wider arithmetic.
    ASSERT_TRUE(PaintDisc(picture, -2'000'000'000, 2'000'000'000, 2'000'000'000, 1, {0, 0, 0},
                          BrushPass::EveryDab));
    // Not a number compares false with everything and would slip through a plain range check; it
    // has to be refused.
    EXPECT_FALSE(PaintDisc(picture, 1, 1, 4, std::nanf(""), {0, 0, 0}, BrushPass::EveryDab));
}

TEST(PaintDiscTest, AStoppingHookKeepsTheRowsAlreadyPainted) {
    Picture picture;
    test::MakeSolid(picture, 11, 11, kGrey);
    test::StopAfterRows stop(3);  // candidate rows 0, 1 and 2 of 0..9
    EXPECT_FALSE(PaintDisc(picture, 5, 5, 6, 1, {0, 0, 0}, BrushPass::EveryDab));
    // Rows 0 and 1 are above the disc, so row 2 is the only one painted before the stop.
    EXPECT_EQ(PixelAt(picture, 5, 2), (Rgb{0, 0, 0}));
    EXPECT_EQ(PixelAt(picture, 5, 3), kGrey);
}

TEST(ReduceRedInDiscTest, MovesRedTowardsTheOtherChannels) {
    Picture picture;
    picture.SetPixels({200, 40, 61, 20, 100, 100, 9, 0, 0}, 3, 1);
    ASSERT_TRUE(ReduceRedInDisc(picture, 1, 0, 4, 0.5f));
    EXPECT_EQ(PixelAt(picture, 0, 0), (Rgb{125, 40, 61}));  // mean (40 + 61) / 2 = 50
    EXPECT_EQ(PixelAt(picture, 1, 0), (Rgb{20, 100, 100}));  // not red: kept
    // Half of 9 is 4.5, cut to 4.
    EXPECT_EQ(PixelAt(picture, 2, 0), (Rgb{4, 0, 0}));       // red on black: halved
    // Each pixel is treated once a stroke.
    ASSERT_TRUE(ReduceRedInDisc(picture, 1, 0, 4, 0.5f));
    EXPECT_EQ(PixelAt(picture, 0, 0), (Rgb{125, 40, 61}));
    // An empty mask starts a new stroke, and red moves on from 125 halfway to 50: 87.5, cut to 87.
    picture.CreateEmptyMask();
    ASSERT_TRUE(ReduceRedInDisc(picture, 1, 0, 4, 0.5f));
    EXPECT_EQ(PixelAt(picture, 0, 0), (Rgb{87, 40, 61}));
}

}  // namespace
}  // namespace tarveny
