/*
 * Checks how SampleAt and SampleBicubic turn a fractional position into a colour. Both return
 * whether a pixel was found and write through the colour argument, which is also an input: with
 * OutsideSamples::Incoming its old value is mixed in at the border. The fixture builds its noise
 * picture anew for each test, so a changed sampling mode does not reach the next one. The bicubic
 * tests make 8 by 8 pictures, large enough for positions away from the border.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/picture/picture.h"
#include "media/picture/sampling.h"
#include "tests/media/picture/picture_fixtures.h"

namespace tarveny {
namespace {

using test::PixelAt;

constexpr Rgb kDefault{7, 8, 9};

class SamplingTest : public ::testing::Test {
  protected:
    SamplingTest() { test::MakeNoise(picture_, 5, 4, 21); }

    Picture picture_;
};

TEST_F(SamplingTest, BilinearAtWholeNumbersGivesThePixel) {
    // At column 4 or row 3 the next neighbour lies outside, but a whole position gives it no
    // weight, so both border modes must agree.
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 5; ++x) {
            for (OutsideSamples outside : {OutsideSamples::Skipped, OutsideSamples::Incoming}) {
                Rgb color = kDefault;
                ASSERT_TRUE(SampleAt(picture_, static_cast<float>(x), static_cast<float>(y),
                                     color, outside));
                EXPECT_EQ(color, PixelAt(picture_, x, y)) << x << "," << y;
            }
        }
    }
}

TEST_F(SamplingTest, BilinearMixesNeighboursAndRounds) {
    Picture pair;
    pair.SetPixels({0, 10, 200, 101, 11, 255}, 2, 1);
    Rgb color;
    ASSERT_TRUE(SampleAt(pair, 0.5f, 0, color));
    EXPECT_EQ(color, (Rgb{51, 11, 228}));  // 50.5, 10.5 and 227.5 rounded up
}

TEST_F(SamplingTest, BorderSamplesSkipOrMixTheIncomingColour) {
    const Rgb last = PixelAt(picture_, 4, 1);
    Rgb skipped = kDefault;
    // Column 4 is the last of five, so at 4.5 half of the weight falls outside. Skipped leaves
    // that half out and rescales the rest, which gives the last pixel unchanged.
    ASSERT_TRUE(SampleAt(picture_, 4.5f, 1, skipped, OutsideSamples::Skipped));
    EXPECT_EQ(skipped, last);

    Rgb mixed{200, 200, 200};
    ASSERT_TRUE(SampleAt(picture_, 4.5f, 1, mixed, OutsideSamples::Incoming));
    // Adding 1 before the division rounds halves up: 101 and 200 give 302 / 2 = 151.
    const auto half = [](int a, int b) { return static_cast<uint8_t>((a + b + 1) / 2); };
    EXPECT_EQ(mixed, (Rgb{half(last.red, 200), half(last.green, 200), half(last.blue, 200)}));
}

TEST_F(SamplingTest, PositionsOutsideFindNothingAndLeaveTheColour) {
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Besides positions plainly beyond the 5 by 4 pixels, the list has NaN, infinity and 1e30,
    // whose conversion to int32_t would be undefined.
    const float positions[][2] = {{6, 1},    {-2.5f, 1},    {1, 5},        {1, -2.5f},
                                  {kNan, 1}, {1, kInfinity}, {1e30f, 1e30f}, {-1e30f, 0}};
    for (const auto& [x, y] : positions) {
        for (OutsideSamples outside : {OutsideSamples::Skipped, OutsideSamples::Incoming}) {
            Rgb color = kDefault;
            EXPECT_FALSE(SampleAt(picture_, x, y, color, outside)) << x << "," << y;
            EXPECT_EQ(color, kDefault);
        }
        Rgb color = kDefault;
        EXPECT_FALSE(SampleBicubic(picture_, x, y, color));
        EXPECT_EQ(color, kDefault);
    }
}

TEST_F(SamplingTest, NearestTruncatesTowardZero) {
    picture_.SetSamplingMode(Picture::kNearestSampling);
    Rgb color = kDefault;
    ASSERT_TRUE(SampleAt(picture_, 2.9f, 3.99f, color));
    EXPECT_EQ(color, PixelAt(picture_, 2, 3));
    // Truncation takes -0.5 to 0, so a position slightly left of the picture still finds column 0;
    // rounding down would give -1.
    ASSERT_TRUE(SampleAt(picture_, -0.5f, 0, color));
    EXPECT_EQ(color, PixelAt(picture_, 0, 0));
    color = kDefault;
    EXPECT_FALSE(SampleAt(picture_, 5, 0, color));
    EXPECT_EQ(color, kDefault);
}

TEST_F(SamplingTest, AnUnknownModeFindsNothing) {
    picture_.SetSamplingMode(2);
    Rgb color = kDefault;
    EXPECT_FALSE(SampleAt(picture_, 1, 1, color));
    EXPECT_EQ(color, kDefault);
}

TEST_F(SamplingTest, ABufferIsReadInsteadOfThePixels) {
    const std::vector<uint8_t> other = test::NoisePixels(5, 4, 22);
    Rgb color;
    ASSERT_TRUE(SampleAt(picture_, 3, 2, color, OutsideSamples::Skipped, other));
    EXPECT_EQ(color, (Rgb{other[39], other[40], other[41]}));
    // Pixel (3, 2) starts at byte (2 · 5 + 3) · 3 = 39, well within the 59 bytes left, yet the
    // call refuses: the buffer must hold the whole picture, not just the pixel asked for.
    const std::vector<uint8_t> shorter(other.begin(), other.end() - 1);
    color = kDefault;
    EXPECT_FALSE(SampleAt(picture_, 3, 2, color, OutsideSamples::Skipped, shorter));
    EXPECT_EQ(color, kDefault);
}

TEST(SampleBicubicTest, KeepsAUniformColourInside) {
    Picture picture;
    test::MakeSolid(picture, 8, 8, {40, 120, 250});
    // The cubic spline reaches from one pixel before the truncated position to two after it, so
    // 1.0 uses pixels 0 to 3 and 4.99 uses 3 to 6, all inside the picture.
    for (const auto& [x, y] : {std::pair{1.0f, 1.0f}, std::pair{2.3f, 4.7f}, std::pair{4.99f, 4.5f}}) {
        Rgb color;
        ASSERT_TRUE(SampleBicubic(picture, x, y, color));
        EXPECT_EQ(color, (Rgb{40, 120, 250}));
    }
}

TEST(SampleBicubicTest, NearTheBorderSamplesAsSampleAtWithTheIncomingColour) {
    Picture picture;
    test::MakeNoise(picture, 8, 8, 23);
    // Here the spline would need column -1 for 0.5, column 8 for 6.5 and rows 8 and 9 for 7.5.
    for (const auto& [x, y] : {std::pair{0.5f, 3.0f}, std::pair{6.5f, 2.0f}, std::pair{3.0f, 7.5f}}) {
        Rgb bicubic{90, 90, 90};
        Rgb bilinear{90, 90, 90};
        ASSERT_TRUE(SampleBicubic(picture, x, y, bicubic));
        ASSERT_TRUE(SampleAt(picture, x, y, bilinear, OutsideSamples::Incoming));
        EXPECT_EQ(bicubic, bilinear) << x << "," << y;
    }
}

TEST(SampleBicubicTest, SmoothsAnInnerPixel) {
    // The B-spline at a whole position weighs the pixel 4/9 and its neighbours the rest:
    // a lone white pixel on black comes out at round(255 · 4/9).
    Picture picture;
    test::MakeSolid(picture, 8, 8, {0, 0, 0});
    test::SetPixel(picture, 3, 3, {255, 255, 255});
    Rgb color;
    ASSERT_TRUE(SampleBicubic(picture, 3, 3, color));
    EXPECT_EQ(color, (Rgb{113, 113, 113}));
}

}  // namespace
}  // namespace tarveny
