/*
 * Checks drawing straight into a picture: filled and outlined rectangles, gradients and the
 * selection frame. Rectangle corners are inclusive, and the tests pin down how each function
 * treats corners outside the picture or in the wrong order. Gradients are checked twice, against
 * listed values and against the function that gives the colour of a single pixel. The selection
 * frame is drawn by adding 128 to bytes, so drawing it a second time with the same arguments
 * removes it; those tests rely on that and compare with a copy of the original bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/picture/picture.h"
#include "media/picture/drawing.h"
#include "tests/media/picture/picture_fixtures.h"

namespace tarveny {
namespace {

using test::IsSolid;
using test::PixelAt;
using test::PixelBytes;

// A ColorRef keeps red in its lowest byte, so 0x0000FF is red and corresponds to the Rgb value
// below.
constexpr ColorRef kRed = 0x0000FF;
constexpr Rgb kRedPixel{255, 0, 0};
constexpr Rgb kDrawingBlack{0, 0, 0};

TEST(FillRectTest, FillsTheHeldRectangle) {
    Picture picture;
    test::MakeSolid(picture, 4, 3, kDrawingBlack);
    // The corners are held to the picture: columns 2 to 10 become 2 to 3 and rows -5 to 1 become 0
    // to 1, the last row included.
    ASSERT_TRUE(FillRect(picture, 2, -5, 10, 1, kRed));
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 4; ++x) {
            EXPECT_EQ(PixelAt(picture, x, y), x >= 2 && y <= 1 ? kRedPixel : kDrawingBlack);
        }
    }
}

TEST(FillRectTest, EmptyRectanglesAreRefused) {
    Picture picture;
    test::MakeSolid(picture, 4, 3, kDrawingBlack);
    // In turn: right before left, a start beyond the last column 3, and an end before column 0.
    // FillRect refuses the last two instead of pulling them onto the border, which would paint a
    // column nobody asked for.
    EXPECT_FALSE(FillRect(picture, 3, 0, 2, 2, kRed));
    EXPECT_FALSE(FillRect(picture, 4, 0, 9, 2, kRed));
    EXPECT_FALSE(FillRect(picture, -9, 0, -1, 2, kRed));
    EXPECT_TRUE(IsSolid(picture, kDrawingBlack));
}

TEST(DrawRectTest, DrawsTheOutline) {
    Picture picture;
    test::MakeSolid(picture, 5, 4, kDrawingBlack);
    ASSERT_TRUE(DrawRect(picture, 1, 0, 3, 2, kRed));
    const char* expected[] = {".###.", ".#.#.", ".###.", "....."};
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 5; ++x) {
            EXPECT_EQ(PixelAt(picture, x, y), expected[y][x] == '#' ? kRedPixel : kDrawingBlack)
                << x << "," << y;
        }
    }
}

TEST(DrawRectTest, CornersBeyondThePictureAreHeldInside) {
    Picture picture;
    test::MakeSolid(picture, 5, 4, kDrawingBlack);
    // Unlike FillRect, DrawRect moves corners from outside onto the nearest pixel, so this
    // rectangle shrinks to the single pixel (4, 3). Corners in the wrong order are still refused,
    // as the last call shows.
    ASSERT_TRUE(DrawRect(picture, 7, 9, 20, 30, kRed));
    EXPECT_EQ(PixelAt(picture, 4, 3), kRedPixel);
    EXPECT_EQ(PixelAt(picture, 3, 3), kDrawingBlack);
    ASSERT_TRUE(DrawRect(picture, -20, -30, -7, -9, kRed));
    EXPECT_EQ(PixelAt(picture, 0, 0), kRedPixel);
    EXPECT_FALSE(DrawRect(picture, 3, 0, 1, 2, kRed));
}

struct GradientCase {
    int32_t direction;
    int32_t width;
    int32_t height;
    std::vector<uint8_t> reds;  // red of each pixel, row by row
};

class GradientTest : public ::testing::TestWithParam<GradientCase> {};

TEST_P(GradientTest, FillsFromOneColourToTheOther) {
    const GradientCase& c = GetParam();
    Picture picture;
    // The value 1 occurs in none of the expected lists, so a pixel the gradient skips shows up.
    test::MakeSolid(picture, c.width, c.height, {1, 1, 1});
    ASSERT_TRUE(FillGradient(picture, 0x000000, 0xFFFFFF, c.direction));
    std::vector<uint8_t> reds;
    for (int32_t y = 0; y < c.height; ++y) {
        for (int32_t x = 0; x < c.width; ++x) {
            reds.push_back(PixelAt(picture, x, y).red);
            // The single-pixel function has to agree with the filled picture everywhere; a change
            // to the rounding of one has to be made in the other.
            EXPECT_EQ(GradientColorAt(c.width, c.height, 0x000000, 0xFFFFFF, c.direction, x, y),
                      PixelAt(picture, x, y));
        }
    }
    EXPECT_EQ(reds, c.reds);
}

// The middle of three pixels is 255 · 1 / 2 = 127.5, truncated to 127. Direction 7 is no named
// direction here and runs downwards. In the last two cases the picture is one pixel long in the
// direction of the gradient, which leaves no step to divide by, and the first colour is used.
INSTANTIATE_TEST_SUITE_P(Directions, GradientTest,
                         ::testing::Values(GradientCase{kGradientRight, 3, 1, {0, 127, 255}},
                                           GradientCase{kGradientRightReversed, 3, 1, {255, 127, 0}},
                                           GradientCase{kGradientDown, 1, 3, {0, 127, 255}},
                                           GradientCase{kGradientDownReversed, 2, 2, {255, 255, 0, 0}},
                                           GradientCase{7, 1, 2, {0, 255}},
                                           GradientCase{kGradientRight, 1, 2, {0, 0}},
                                           GradientCase{kGradientDown, 2, 1, {0, 0}}));

TEST(GradientColorAtTest, MixesEachChannel) {
    // Column 1 of 0 to 4 is a quarter of the way: red 0 + 100 / 4 = 25, green stays at 100, blue
    // 200 - 200 / 4 = 150.
    EXPECT_EQ(GradientColorAt(5, 1, MakeColorRef(0, 100, 200), MakeColorRef(100, 100, 0),
                              kGradientRight, 1, 0),
              (Rgb{25, 100, 150}));
}

class SelectionFrameTest : public ::testing::Test {
  protected:
    test::NoisePicture noise_{40, 30, 111};
    Picture& picture_ = noise_.picture;
    const std::vector<uint8_t> original_ = PixelBytes(noise_.original);
};

// Adding 128 twice adds 256, which is nothing in a byte, so the second call undoes the first. It
// passes the corners in the opposite order to show that the order has no effect on which pixels
// are touched.
TEST_F(SelectionFrameTest, InvertRectOutlineKeepsItsCornersAndUndoesItself) {
    ASSERT_TRUE(InvertRectOutline(picture_, 30, 20, 5, 4));
    const std::size_t corner = (4 * 40 + 5) * 3;
    EXPECT_EQ(PixelBytes(picture_)[corner], original_[corner]);
    const std::size_t edge = (4 * 40 + 6) * 3;
    EXPECT_EQ(PixelBytes(picture_)[edge], static_cast<uint8_t>(original_[edge] + 128));
    ASSERT_TRUE(InvertRectOutline(picture_, 5, 4, 30, 20));
    EXPECT_EQ(PixelBytes(picture_), original_);
}

TEST_F(SelectionFrameTest, DrawingTheFrameTwiceRestoresThePicture) {
    // Zero, negative and NaN zooms are included because a size divided by them has no usable
    // value; the frame must still be drawn, and drawn the same both times. Each round starts from
    // the original, since the one before has restored it.
    const float zooms[] = {1, 0.5f, 2, 0.01f, 1e-9f, 0, -1, std::numeric_limits<float>::quiet_NaN()};
    for (float zoom : zooms) {
        ASSERT_TRUE(DrawSelectionFrame(picture_, 8, 6, 30, 22, zoom));
        EXPECT_NE(PixelBytes(picture_), original_) << zoom;
        ASSERT_TRUE(DrawSelectionFrame(picture_, 8, 6, 30, 22, zoom));
        EXPECT_EQ(PixelBytes(picture_), original_) << zoom;
    }
    // The width of this selection is 4,000,000,000, more than an int32_t holds, so the sizes
    // cannot be computed in 32 bits.
    ASSERT_TRUE(DrawSelectionFrame(picture_, -2'000'000'000, 5, 2'000'000'000, 20, 1));
    ASSERT_TRUE(DrawSelectionFrame(picture_, -2'000'000'000, 5, 2'000'000'000, 20, 1));
    EXPECT_EQ(PixelBytes(picture_), original_);
}

TEST_F(SelectionFrameTest, TheFrameStaysInsideItsBounds) {
    const SelectionBounds bounds = GetSelectionFrameBounds(15, 12, 24, 18, 1);
    // At zoom 1 the bounds reach 9 pixels beyond the selection on each side: 15 - 9 = 6, 24 + 9 =
    // 33.
    EXPECT_EQ(bounds, (SelectionBounds{6, 3, 33, 27}));
    ASSERT_TRUE(DrawSelectionFrame(picture_, 15, 12, 24, 18, 1));
    const std::vector<uint8_t> framed = PixelBytes(picture_);
    for (int32_t y = 0; y < 30; ++y) {
        for (int32_t x = 0; x < 40; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * 40 + x) * 3;
            // Both ends of the bounds belong to the frame, hence the comparisons with <= on the
            // right and at the bottom.
            const bool inside = x >= bounds.left && x <= bounds.right && y >= bounds.top &&
                                y <= bounds.bottom;
            if (!inside) {
                EXPECT_EQ(framed[at], original_[at]) << x << "," << y;
            }
        }
    }
    // The handle at the top-left corner is centred 3 pixels out: (12, 9).
    const std::size_t handle = (9 * 40 + 12) * 3;
    EXPECT_EQ(framed[handle], static_cast<uint8_t>(original_[handle] + 128));
}

TEST(SelectionFrameBoundsTest, SmallZoomsWidenTheHandles) {
    // The margin is 9 / zoom, here 18, so 10 - 18 = -8 and 20 + 18 = 38; the bounds are not cut to
    // a picture. A margin too large for int32_t is held at the limit of the type, as the next line
    // expects.
    EXPECT_EQ(GetSelectionFrameBounds(10, 10, 20, 20, 0.5f), (SelectionBounds{-8, -8, 38, 38}));
    EXPECT_EQ(GetSelectionFrameBounds(0, 0, 0, 0, 1e-20f).left, std::numeric_limits<int32_t>::min());
}

TEST(InvertSquareTest, NeverTouchesTheLastColumnOrRow) {
    Picture picture;
    test::MakeSolid(picture, 4, 3, kDrawingBlack);
    // A square reaching 1 pixel around (3, 2) covers columns 2 to 4 and rows 1 to 3. Column 3 and
    // row 2 are the last ones and are left out, so (2, 1) alone is inverted.
    ASSERT_TRUE(InvertSquare(picture, 3, 2, 1));
    EXPECT_EQ(PixelAt(picture, 2, 1), (Rgb{128, 128, 128}));
    EXPECT_EQ(PixelAt(picture, 3, 2), kDrawingBlack);
    EXPECT_EQ(PixelAt(picture, 3, 1), kDrawingBlack);
    EXPECT_EQ(PixelAt(picture, 2, 2), kDrawingBlack);
    EXPECT_EQ(PixelAt(picture, 1, 1), kDrawingBlack);
}

}  // namespace
}  // namespace tarveny
