/*
 * Checks the colour conversions in three forms: HSV in floating point with the hue in degrees, HSV
 * in integers with a hue circle of 252 steps, and HSL with all parts from 0 to 1. Known points fix
 * the scales and the values given to grey, which has no hue of its own. Sweeps over colour grids
 * then convert there and back. The floating-point forms must return the same colour, exactly or
 * within rounding, while the integer form may shift the middle channel.
 */
#include "core/color/color_spaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "tests/core/color/rgb_printing.h"

namespace tarveny {
namespace {

struct HsvCase {
    Rgb rgb;
    double hue;
    double saturation;
    double value;
};

// Prints the colour only, which is enough to tell the cases apart.
void PrintTo(const HsvCase& c, std::ostream* out) {
    PrintTo(c.rgb, out);
}

class HsvPointTest : public ::testing::TestWithParam<HsvCase> {};

TEST_P(HsvPointTest, ConvertsBothWays) {
    const auto& [rgb, hue, saturation, value] = GetParam();
    const Hsv hsv = RgbToHsv(rgb);
    EXPECT_NEAR(hsv.hue, hue, 1e-9);
    EXPECT_NEAR(hsv.saturation, saturation, 1e-9);
    EXPECT_NEAR(hsv.value, value, 1e-9);
    // Converts the expected numbers and not the computed ones, so an error in RgbToHsv cannot be
    // cancelled by one in HsvToRgb.
    EXPECT_EQ(HsvToRgb({hue, saturation, value}), rgb);
}

INSTANTIATE_TEST_SUITE_P(
    Points, HsvPointTest,
    ::testing::Values(HsvCase{{255, 0, 0}, 0, 1, 1}, HsvCase{{0, 255, 0}, 120, 1, 1},
                      HsvCase{{0, 0, 255}, 240, 1, 1}, HsvCase{{255, 255, 0}, 60, 1, 1},
                      HsvCase{{255, 0, 255}, 300, 1, 1},
                      // Grey has hue 360 and saturation 0.
                      HsvCase{{128, 128, 128}, 360, 0, 128 / 255.0}, HsvCase{{0, 0, 0}, 360, 0, 0},
                      HsvCase{{0, 0, 128}, 240, 1, 128 / 255.0}));

// RgbToHsv gives grey the hue 360, so HsvToRgb has to accept the closed end of the circle.
TEST(ColorSpacesTest, HueOf360CountsAsZero) {
    EXPECT_EQ(HsvToRgb({360, 1, 1}), (Rgb{255, 0, 0}));
    EXPECT_EQ(HsvToRgb({0, 1, 1}), (Rgb{255, 0, 0}));
}

TEST(ColorSpacesTest, HsvRoundTripsEveryColourOfAGrid) {
    // Steps of 15 reach 255 exactly (17 * 15), so the 18 values per channel include both extremes.
    for (int r = 0; r < 256; r += 15) {
        for (int g = 0; g < 256; g += 15) {
            for (int b = 0; b < 256; b += 15) {
                const Rgb rgb{static_cast<uint8_t>(r), static_cast<uint8_t>(g),
                              static_cast<uint8_t>(b)};
                EXPECT_EQ(HsvToRgb(RgbToHsv(rgb)), rgb);
            }
        }
    }
}

struct Hsv252Case {
    Rgb rgb;
    Hsv252 hsv;
};

void PrintTo(const Hsv252Case& c, std::ostream* out) {
    PrintTo(c.rgb, out);
}

class Hsv252PointTest : public ::testing::TestWithParam<Hsv252Case> {};

TEST_P(Hsv252PointTest, ConvertsTheIntegerForm) {
    const Hsv252 hsv = RgbToHsv252(GetParam().rgb);
    EXPECT_EQ(hsv.hue, GetParam().hsv.hue);
    EXPECT_EQ(hsv.saturation, GetParam().hsv.saturation);
    EXPECT_EQ(hsv.value, GetParam().hsv.value);
}

// A sector is 42 steps: red 0, green 84, blue 168. Yellow and magenta follow the
// rounding of the integer formulas (43 and 211), grey has hue 176.
INSTANTIATE_TEST_SUITE_P(Points, Hsv252PointTest,
                         ::testing::Values(Hsv252Case{{255, 0, 0}, {0, 255, 255}},
                                           Hsv252Case{{0, 255, 0}, {84, 255, 255}},
                                           Hsv252Case{{0, 0, 255}, {168, 255, 255}},
                                           Hsv252Case{{255, 255, 0}, {43, 255, 255}},
                                           Hsv252Case{{255, 0, 255}, {211, 255, 255}},
                                           Hsv252Case{{100, 100, 100}, {176, 0, 100}},
                                           Hsv252Case{{0, 0, 0}, {176, 0, 0}}));

TEST(ColorSpacesTest, Hsv252ToRgbGivesThePrimariesAndGreys) {
    EXPECT_EQ(HsvToRgb252({0, 255, 255}), (Rgb{255, 0, 0}));
    EXPECT_EQ(HsvToRgb252({84, 255, 255}), (Rgb{0, 255, 0}));
    EXPECT_EQ(HsvToRgb252({168, 255, 255}), (Rgb{0, 0, 255}));
    // With saturation 0 the hue has no effect and the value goes to all three channels.
    EXPECT_EQ(HsvToRgb252({176, 0, 90}), (Rgb{90, 90, 90}));
    // Hue 42 is exact yellow in this direction, while RgbToHsv252 gives yellow 43, so the two
    // functions are not exact inverses.
    EXPECT_EQ(HsvToRgb252({42, 255, 200}), (Rgb{200, 200, 0}));
}

// The brightest and darkest channels come back exactly; the hue is measured 255 units a
// sector one way and 252 the other, so the middle channel moves by up to 11.
TEST(ColorSpacesTest, Hsv252RoundTripKeepsTheExtremeChannels) {
    for (int r = 0; r < 256; r += 5) {
        for (int g = 0; g < 256; g += 5) {
            for (int b = 0; b < 256; b += 5) {
                // Held as int so that the maximum, the minimum and the differences of input and
                // result are compared in one type.
                const std::array<int, 3> in{r, g, b};
                const Rgb back = HsvToRgb252(RgbToHsv252(
                    {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)}));
                const std::array<int, 3> out{back.red, back.green, back.blue};
                ASSERT_EQ(*std::max_element(out.begin(), out.end()),
                          *std::max_element(in.begin(), in.end()))
                    << r << "," << g << "," << b;
                ASSERT_EQ(*std::min_element(out.begin(), out.end()),
                          *std::min_element(in.begin(), in.end()))
                    << r << "," << g << "," << b;
                for (int i = 0; i < 3; ++i) {
                    // Equal extremes would also hold if two channels were swapped, so each channel
                    // is compared in its own place too.
                    ASSERT_LE(std::abs(out[i] - in[i]), 11) << r << "," << g << "," << b;
                }
            }
        }
    }
}

TEST(ColorSpacesTest, HslKnownPoints) {
    const Hsl red = RgbToHsl({1, 0, 0});
    EXPECT_FLOAT_EQ(red.hue, 0);
    EXPECT_FLOAT_EQ(red.saturation, 1);
    EXPECT_FLOAT_EQ(red.lightness, 0.5f);

    const Hsl green = RgbToHsl({0, 1, 0});
    // The hue is a fraction of the circle: a third here is the 120 degrees of the HSV form.
    EXPECT_NEAR(green.hue, 1.0f / 3, 1e-6);

    const Hsl blue = RgbToHsl({0, 0, 1});
    EXPECT_NEAR(blue.hue, 2.0f / 3, 1e-6);

    const Hsl grey = RgbToHsl({0.25f, 0.25f, 0.25f});
    // Largest and smallest channel are equal, so there is no spread to divide by. Hue and
    // saturation are set to 0, unlike the 360 of RgbToHsv.
    EXPECT_EQ(grey.hue, 0);
    EXPECT_EQ(grey.saturation, 0);
    EXPECT_FLOAT_EQ(grey.lightness, 0.25f);

    // Lightness above one half takes the other saturation formula.
    const Hsl pale = RgbToHsl({1, 0.5f, 0.5f});
    EXPECT_FLOAT_EQ(pale.lightness, 0.75f);
    // The spread 0.5 is divided by 2 - 1 - 0.5 = 0.5, which gives 1. The formula for dark colours
    // would divide by 1 + 0.5 and give a third.
    EXPECT_FLOAT_EQ(pale.saturation, 1);

    // A negative hue turns into the upper half of the circle.
    const Hsl rose = RgbToHsl({1, 0, 0.5f});
    // Green minus blue is -0.5 over a spread of 1, so the hue is -0.5 / 6, and adding 1 gives
    // about 0.917.
    EXPECT_NEAR(rose.hue, 1 - 0.5f / 6, 1e-6);
}

TEST(ColorSpacesTest, HslRoundTripsAGrid) {
    for (int r = 0; r <= 10; ++r) {
        for (int g = 0; g <= 10; ++g) {
            for (int b = 0; b <= 10; ++b) {
                const RgbFraction rgb{r / 10.0f, g / 10.0f, b / 10.0f};
                const RgbFraction back = HslToRgb(RgbToHsl(rgb));
                // Tenths have no exact float form, so the result is compared within a small
                // tolerance.
                EXPECT_NEAR(back.red, rgb.red, 1e-5) << r << "," << g << "," << b;
                EXPECT_NEAR(back.green, rgb.green, 1e-5) << r << "," << g << "," << b;
                EXPECT_NEAR(back.blue, rgb.blue, 1e-5) << r << "," << g << "," << b;
            }
        }
    }
}

// The first two arguments are the low and high ends of the channel. Hues 1.25 and -0.75 both shift
// by one turn to 0.25, which lies on the high plateau; 0.9 lies past two thirds and gives the low
// end.
TEST(ColorSpacesTest, HueToChannelBringsTheHueIntoRange) {
    EXPECT_FLOAT_EQ(HueToChannel(0.2f, 0.8f, 0.0f), 0.2f);
    EXPECT_FLOAT_EQ(HueToChannel(0.2f, 0.8f, 0.25f), 0.8f);
    EXPECT_FLOAT_EQ(HueToChannel(0.2f, 0.8f, 1.25f), 0.8f);
    EXPECT_FLOAT_EQ(HueToChannel(0.2f, 0.8f, -0.75f), 0.8f);
    EXPECT_FLOAT_EQ(HueToChannel(0.2f, 0.8f, 0.9f), 0.2f);
}

}  // namespace
}  // namespace tarveny
