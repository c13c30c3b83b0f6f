#include "content/movies/stage_placement.h"

#include <gtest/gtest.h>

namespace tarveny {
namespace {

// Where the matrix takes a point, in twips.
std::pair<double, double> Map(const SwfMatrix& m, double x, double y) {
    return {m.scaleX.ToDouble() * x + m.rotateSkew1.ToDouble() * y + m.translateX.value,
            m.rotateSkew0.ToDouble() * x + m.scaleY.ToDouble() * y + m.translateY.value};
}

TEST(PlacementMatrixTest, ScalesThenTurnsClockwiseThenMoves) {
    // Twice as wide, turned a quarter clockwise, at (10, 20): the point one pixel right of
    // the origin goes two pixels down.
    const SwfMatrix matrix = PlacementMatrix(10, 20, 2, 1, 90);
    const auto [x, y] = Map(matrix, 20, 0);
    EXPECT_NEAR(x, 200, 0.01);
    EXPECT_NEAR(y, 400 + 40, 0.01);
    EXPECT_EQ(PlacementMatrix(0, 0), SwfMatrix{});
}

}  // namespace
}  // namespace tarveny
