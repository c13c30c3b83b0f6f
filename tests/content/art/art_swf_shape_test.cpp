/*
 * Checks how vector art becomes a SWF shape: contours are turned so that the filled side is on the
 * right, gradients are placed by a matrix, and coordinates become twips at 20 to the unit.
 * Direction is judged by the sign of a contour's area, which is positive for clockwise with y
 * pointing down. Which way a contour must turn follows from how deeply it is nested, not from the
 * direction it was drawn in.
 */
#include "content/art/art_swf_shape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarveny {
namespace {

struct OrientationCase {
    std::string name;
    ArtPath path;
    std::vector<bool> clockwise;  // what each contour must turn out to be
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of the struct;
// failures then show the name instead of raw bytes.
void PrintTo(const OrientationCase& orientationCase, std::ostream* out) { *out << orientationCase.name; }

// The corners are the same either way; only their order changes. Clockwise with size 10, the
// doubled area is +200.
ArtPath Square(double x, double y, double size, bool clockwise) {
    return clockwise ? ArtPath::Polygon({{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}})
                     : ArtPath::Polygon({{x, y}, {x, y + size}, {x + size, y + size}, {x + size, y}});
}

ArtPath Joined(std::vector<ArtPath> paths) {
    ArtPath joined;
    for (const ArtPath& path : paths) {
        joined.Append(path);
    }
    return joined;
}

class ContoursFilledOnTheRightTest : public testing::TestWithParam<OrientationCase> {};

TEST_P(ContoursFilledOnTheRightTest, OutlinesTurnClockwiseAndHolesTheOtherWay) {
    const std::vector<ArtContour> contours = ContoursFilledOnTheRight(GetParam().path);
    // Stops on a count mismatch, because the loop indexes the expected directions by contour.
    ASSERT_EQ(contours.size(), GetParam().clockwise.size());
    for (std::size_t i = 0; i < contours.size(); ++i) {
        EXPECT_EQ(contours[i].DoubleSignedArea() > 0, GetParam().clockwise[i]) << "contour " << i;
    }
}

// Each level of nesting flips the direction: the three nested squares have depths 0, 1 and 2 and
// are filled, hole, filled. All three are drawn counter-clockwise, so the first and last must turn
// and the middle one stays. The names become test names and may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Paths, ContoursFilledOnTheRightTest,
    testing::Values(OrientationCase{"ClockwiseSquareStays", Square(0, 0, 10, true), {true}},
                    OrientationCase{"CounterClockwiseSquareTurns", Square(0, 0, 10, false), {true}},
                    OrientationCase{"RingHasAHole", Joined({Square(0, 0, 10, true), Square(3, 3, 4, true)}), {true, false}},
                    OrientationCase{"IslandInAHoleIsFilledAgain",
                                    Joined({Square(0, 0, 30, false), Square(5, 5, 20, false), Square(10, 10, 10, false)}),
                                    {true, false, true}},
                    OrientationCase{"SideBySideBothFilled", Joined({Square(0, 0, 10, false), Square(20, 0, 10, true)}),
                                    {true, true}},
                    OrientationCase{"CurvedCircleTurns", ArtPath::Circle({0, 0}, 10), {true}}),
    [](const auto& info) { return info.param.name; });

TEST(ArtContourTest, ReversedRunsThroughTheSamePointsBackwards) {
    const ArtContour contour = ArtPath::Circle({5, 5}, 4).Contours().front();
    const ArtContour reversed = contour.Reversed();
    EXPECT_DOUBLE_EQ(reversed.DoubleSignedArea(), -contour.DoubleSignedArea());
    EXPECT_EQ(reversed.segments.size(), contour.segments.size());
    // The last segment of the reversed contour must end on the point where the original began.
    EXPECT_DOUBLE_EQ(reversed.segments.back().to.x, contour.start.x);
    EXPECT_DOUBLE_EQ(reversed.segments.back().to.y, contour.start.y);
}

// The gradient square's corners must land where the paint's square does, in twips.
TEST(SwfGradientMatrixTest, LaysTheSwfSquareOverThePaintsSquare) {
    // Applies the matrix as a player does: rotateSkew1 feeds y into x, and rotateSkew0 feeds x
    // into y.
    const auto map = [](const SwfMatrix& m, double x, double y) {
        return std::pair{m.scaleX.ToDouble() * x + m.rotateSkew1.ToDouble() * y + m.translateX.value,
                         m.rotateSkew0.ToDouble() * x + m.scaleY.ToDouble() * y + m.translateY.value};
    };
    const SwfMatrix linear = SwfGradientMatrix(ArtPaint::Linear({10, 20}, {110, 20}, std::vector<ArtColor>{{}, {}}).placement);
    // The SWF gradient square runs from -16384 to 16384, so its left edge must land on x 10, which
    // is 200 twips, and its right edge on 110, which is 2200. The tolerance of 1 covers rounding
    // in the fixed-point scale and whole-twip translation.
    EXPECT_NEAR(map(linear, -16384, 0).first, 200, 1);
    EXPECT_NEAR(map(linear, 16384, 0).first, 2200, 1);
    EXPECT_NEAR(map(linear, 16384, 0).second, 400, 1);
    const SwfMatrix radial = SwfGradientMatrix(ArtPaint::Radial({50, 60}, 25, 10, {{0, {}}, {1, {}}}).placement);
    // Centre 50 plus radius 25 is 75, or 1500 twips; downwards 60 plus 10 is 70, or 1400.
    EXPECT_NEAR(map(radial, 16384, 0).first, 1500, 1);
    EXPECT_NEAR(map(radial, 0, 16384).second, 1400, 1);
}

TEST(SwfShapeOfArtTest, ShapeCoversTheArtInTwips) {
    VectorArt art;
    art.Add(ArtPath::Rectangle(5, 5, 10, 10), ArtPaint::Solid(ArtColor::Hex(0xFF0000)));
    art.Add(ArtPath::Circle({15, 15}, 5), ArtPaint::Radial({15, 15}, 5, {ArtColor::Hex(0xFFFFFF), ArtColor::Hex(0x0000FF)}));
    const SwfRect bounds = SwfShapeOfArt(art).Bounds();
    EXPECT_EQ(bounds.xMin.value, 100);
    EXPECT_EQ(bounds.yMin.value, 100);
    // The circle reaches 20 units, or 400 twips, but curve control points count towards the bounds
    // and may lie further out.
    EXPECT_GE(bounds.xMax.value, 400);
    EXPECT_GE(bounds.yMax.value, 400);
}

TEST(SwfShapeOfArtTest, RefusesGradientsSwf6PlayersCannotRead) {
    VectorArt art;
    // Nine colours are one more than the eight that a gradient can hold in these players.
    art.Add(ArtPath::Circle({0, 0}, 5), ArtPaint::Radial({0, 0}, 5, std::vector<ArtColor>(9, ArtColor{})));
    EXPECT_THROW(SwfShapeOfArt(art), std::invalid_argument);
}

}  // namespace
}  // namespace tarveny
