/*
 * Checks that ComputeFitScale returns the smaller of the two side ratios, capped at 1, whether it
 * gets plain sizes or a picture.
 */
#include <gtest/gtest.h>

#include "core/picture/picture.h"
#include "media/picture/fit_scale.h"
#include "tests/media/picture/picture_fixtures.h"

namespace tarveny {
namespace {

TEST(FitScaleTest, FitsIntoTheRectangleAtMostOne) {
    struct Case {
        int32_t w, h, x1, y1, x2, y2;
        float expected;
    };
    // The third case has a box 100 wide and 100 high: min(100 / 100, 100 / 400) = 0.25. A side of
    // zero or less gives 1.
    const Case cases[] = {
        {200, 100, 0, 0, 100, 100, 0.5f},
        {50, 40, 0, 0, 100, 100, 1.0f},
        {100, 400, 10, 10, 110, 110, 0.25f},
        {0, 10, 0, 0, 100, 100, 1.0f},
        {10, -3, 0, 0, 100, 100, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ComputeFitScale(c.w, c.h, c.x1, c.y1, c.x2, c.y2), c.expected) << c.w << "x" << c.h;
    }
    Picture picture;
    test::MakeSolid(picture, 200, 100, {});
    EXPECT_FLOAT_EQ(ComputeFitScale(picture, 0, 0, 100, 100), 0.5f);
}

}  // namespace
}  // namespace tarveny
