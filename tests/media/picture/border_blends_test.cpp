/*
 * Border effects are applied to small solid or noisy pictures, and chosen pixels are compared with
 * values worked out by hand. Exact colours are expected where the blend has a simple result;
 * elsewhere only the direction of the change is checked. Stopped runs and refused arguments close
 * the set.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/picture/picture.h"
#include "media/picture/border_blends.h"
#include "tests/media/picture/picture_fixtures.h"

namespace tarveny {
namespace {

using test::PixelAt;

TEST(VignetteTest, KeepsTheInsideAndGivesTheOutsideTheMinimum) {
    Picture picture;
    test::MakeSolid(picture, 21, 21, {200, 200, 200});
    ASSERT_TRUE(Vignette(picture, 4, 8, {0, 0, 0}, 0.25f));
    for (int32_t y = 0; y < 21; ++y) {
        for (int32_t x = 0; x < 21; ++x) {
            // The centre is half the size, 10.5, and not the middle pixel 10. Distances between 4
            // and 8 belong to the transition and are not checked.
            const double dist = std::hypot(x - 10.5, y - 10.5);
            if (dist <= 4) {
                EXPECT_EQ(PixelAt(picture, x, y), (Rgb{200, 200, 200}));
            } else if (dist >= 8) {
                // A quarter of the picture remains outside: 200 * 0.25 + 0 * 0.75 = 50.
                EXPECT_EQ(PixelAt(picture, x, y), (Rgb{50, 50, 50})) << x << "," << y;
            }
        }
    }
    // The inner radius must be smaller than the outer one; equal radii would leave no width for
    // the transition.
    EXPECT_FALSE(Vignette(picture, 8, 8, {}, 0.25f));
    EXPECT_FALSE(Vignette(picture, 9, 8, {}, 0.25f));
}

TEST(FadeBorderTest, TheOuterEdgeTakesTheColourAndTheInnerEdgeStays) {
    Picture picture;
    test::MakeSolid(picture, 20, 20, {200, 100, 0});
    ASSERT_TRUE(FadeBorder(picture, {4, 4, 4, 4}, {0, 0, 200}));
    EXPECT_EQ(PixelAt(picture, 0, 10), (Rgb{0, 0, 200}));
    EXPECT_EQ(PixelAt(picture, 10, 19), (Rgb{0, 0, 200}));
    // Column 2 of a border of 4 is halfway: (200 + 0) / 2, (100 + 0) / 2 and (0 + 200) / 2.
    EXPECT_EQ(PixelAt(picture, 2, 10), (Rgb{100, 50, 100}));
    // Column 4 is the first one behind the border and keeps its colour.
    EXPECT_EQ(PixelAt(picture, 4, 10), (Rgb{200, 100, 0}));
}

TEST(BevelBorderTest, LightsTheTopLeftAndShadesTheBottomRight) {
    Picture picture;
    test::MakeSolid(picture, 20, 20, {100, 100, 100});
    ASSERT_TRUE(BevelBorder(picture, {3, 3, 3, 3}, 0));
    EXPECT_GT(PixelAt(picture, 10, 1).red, 100);
    EXPECT_GT(PixelAt(picture, 1, 10).red, 100);
    // With 3 pixels on a side of 20 the lower and right borders cover 17 to 19.
    EXPECT_LT(PixelAt(picture, 10, 18).red, 100);
    EXPECT_LT(PixelAt(picture, 18, 10).red, 100);
    EXPECT_EQ(PixelAt(picture, 10, 10), (Rgb{100, 100, 100}));
}

TEST(ColorEdgesTest, ColoursTheEdgesOnly) {
    Picture picture;
    test::MakeSolid(picture, 10, 10, {50, 50, 50});
    // A bright column on dark ground gives an edge at x = 5, while x = 1 is too far away to be
    // touched.
    for (int32_t y = 0; y < 10; ++y) {
        test::SetPixel(picture, 5, y, {200, 200, 200});
    }
    ASSERT_TRUE(ColorEdges(picture, 25, {255, 0, 0}));
    EXPECT_EQ(PixelAt(picture, 1, 5), (Rgb{50, 50, 50}));
    const Rgb edge = PixelAt(picture, 5, 5);
    EXPECT_GT(edge.red, edge.green);
}

TEST(BorderBlendsTest, AStoppedColorEdgesKeepsItsRowsAndRestoresTheRest) {
    test::NoisePicture noise(10, 8, 6);
    {
        const test::StopAfterRows stop(8 + 3);  // the silhouette, then three rows
        EXPECT_FALSE(ColorEdges(noise.picture, 10, {255, 0, 0}));
    }
    // Rows 0 to 2 were finished before the stop and may differ; from row 3 on the original must be
    // back.
    for (int32_t y = 3; y < 8; ++y) {
        for (int32_t x = 0; x < 10; ++x) {
            EXPECT_EQ(PixelAt(noise.picture, x, y), PixelAt(noise.original, x, y));
        }
    }
    // The hook has ended with its block, so these calls fail because of the negative sides alone.
    EXPECT_FALSE(FadeBorder(noise.picture, {-1, 0, 0, 0}, {}));
    EXPECT_FALSE(BevelBorder(noise.picture, {0, -2, 0, 0}, 0));
}

}  // namespace
}  // namespace tarveny
