/*
 * Checks picture-wide colour changes against bytes worked out by hand or against the lookup tables
 * they should agree with. Each test builds its own Picture, runs the operation in place and reads
 * the pixels back through the fixture helpers, so where the expected bytes depend on the source
 * they are taken before the call overwrites them. ASSERT_TRUE guards the operations because pixel
 * comparisons after a refusal would say nothing. Results are compared exactly, except the share of
 * white pixels after dithering, which has a tolerance.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/color/brightness_table.h"
#include "core/color/contrast_table.h"
#include "core/picture/picture.h"
#include "media/picture/color_operations.h"
#include "tests/media/picture/picture_fixtures.h"

namespace tarveny {
namespace {

using test::IsSolid;
using test::PixelAt;
using test::PixelBytes;

// The weighted sum is truncated, not rounded: 255 · 30 / 100 = 76.5 must give 76, while green
// gives 255 · 59 / 100 = 150.45, so 150.
TEST(GrayscaleTest, WeighsRedThirtyAndBlueEleven) {
    Picture picture;
    picture.SetPixels({255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30}, 4, 1);
    ASSERT_TRUE(MakeGrayscale(picture));
    EXPECT_EQ(PixelAt(picture, 0, 0), (Rgb{76, 76, 76}));
    EXPECT_EQ(PixelAt(picture, 1, 0), (Rgb{150, 150, 150}));
    EXPECT_EQ(PixelAt(picture, 2, 0), (Rgb{28, 28, 28}));
    EXPECT_EQ(PixelAt(picture, 3, 0), (Rgb{18, 18, 18}));  // (300 + 1180 + 330) / 100
}

TEST(DitherTest, GivesOnlyBlackAndWhite) {
    Picture picture;
    test::MakeNoise(picture, 16, 12, 91);
    ASSERT_TRUE(Dither(picture));
    for (uint8_t byte : PixelBytes(picture)) {
        EXPECT_TRUE(byte == 0 || byte == 255);
    }
}

// Plain thresholding would also leave just black and white, so this test counts the whites: their
// share has to follow the grey level of the source.
TEST(DitherTest, KeepsTheMeanOfAGrey) {
    Picture white, black, grey;
    test::MakeSolid(white, 8, 8, {255, 255, 255});
    test::MakeSolid(black, 8, 8, {128, 0, 0});  // grey level 38
    test::MakeSolid(grey, 20, 20, {128, 128, 128});
    ASSERT_TRUE(Dither(white));
    ASSERT_TRUE(Dither(black));
    ASSERT_TRUE(Dither(grey));
    EXPECT_TRUE(IsSolid(white, {255, 255, 255}));
    int whites = 0;
    for (int32_t y = 0; y < 20; ++y) {
        for (int32_t x = 0; x < 20; ++x) {
            whites += PixelAt(grey, x, y).red == 255;
        }
    }
    // 400 · 128 / 255 is about 201 whites, and 20 either way leaves room for errors lost at the
    // borders.
    EXPECT_NEAR(whites, 200, 20);
    int blackWhites = 0;
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            blackWhites += PixelAt(black, x, y).red == 255;
        }
    }
    // Integer division gives 2432 / 255 = 9, so 6 to 12 white pixels pass; a threshold at mid-grey
    // would give 0.
    EXPECT_NEAR(blackWhites, 64 * 38 / 255, 3);
}

// A level is percent · 255 / 100: 1 gives 2.55, so 3, and 50 gives 127.5, so 128. Negative
// percentages mirror this, -50 giving -128 and not -127.
TEST(BrightnessTest, LevelsRoundHalvesAwayFromZero) {
    const std::pair<int32_t, int32_t> cases[] = {{0, 0},    {1, 3},       {-1, -3},  {2, 5},
                                                 {-2, -5},  {50, 128},    {-50, -128}, {100, 255},
                                                 {-100, -255}};
    for (const auto& [percent, level] : cases) {
        EXPECT_EQ(BrightnessLevel(percent), level) << percent;
    }
}

TEST(BrightnessTest, MapsEveryByteThroughTheTable) {
    Picture picture;
    test::MakeNoise(picture, 6, 4, 92);
    std::vector<uint8_t> expected = PixelBytes(picture);
    BrightnessTable table;
    table.SetLevel(BrightnessLevel(30));
    for (uint8_t& byte : expected) {
        byte = table[byte];
    }
    ASSERT_TRUE(AdjustBrightness(picture, 30));
    EXPECT_EQ(PixelBytes(picture), expected);
}

TEST(ContrastTest, MapsEveryByteThroughTheTable) {
    Picture picture;
    test::MakeNoise(picture, 6, 4, 93);
    std::vector<uint8_t> expected = PixelBytes(picture);
    ContrastTable table;
    // The contrast level goes in unconverted, so the table and AdjustContrast get the same -120;
    // brightness above is a percentage and has to pass through BrightnessLevel first.
    table.SetLevel(-120);
    for (uint8_t& byte : expected) {
        byte = table[byte];
    }
    ASSERT_TRUE(AdjustContrast(picture, -120));
    EXPECT_EQ(PixelBytes(picture), expected);
}

TEST(SwapRedAndBlueTest, ExchangesTheOuterBytes) {
    Picture picture;
    picture.SetPixels({1, 2, 3, 4, 5, 6}, 1, 2);
    ASSERT_TRUE(SwapRedAndBlue(picture));
    EXPECT_EQ(PixelBytes(picture), (std::vector<uint8_t>{3, 2, 1, 6, 5, 4}));
}

TEST(CountColorsTest, CountsDistinctColoursOverAllFrames) {
    Picture solid;
    test::MakeSolid(solid, 5, 5, {9, 8, 7});
    EXPECT_EQ(CountColors(solid), 1);

    Picture twoColours;
    // The two colours differ by one in their last byte, so a count that drops low bits would merge
    // them.
    twoColours.SetPixels({0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1}, 4, 1);
    EXPECT_EQ(CountColors(twoColours), 2);

    // Pixels exist here but no frame has been stored, and the count is 0: it goes by frames, not
    // by the pixel buffer.
    Picture frameCountZero;
    ASSERT_TRUE(frameCountZero.CreateUninitialized(3, 3));
    EXPECT_EQ(CountColors(frameCountZero), 0);

    Picture animation;
    test::MakeSolid(animation, 2, 1, {1, 1, 1});
    animation.SetFillColor(MakeColorRef(2, 2, 2));
    // The inserted frames hold the fill colour, which adds a second colour that the first frame
    // does not contain.
    ASSERT_TRUE(animation.InsertFramesAfter(NewFrameContent::FillColor, 2));
    EXPECT_EQ(CountColors(animation), 2);

    Picture packed;
    packed.SetPixels({1, 2, 3, 4, 5, 6, 1, 2, 3, 255, 255, 255}, 2, 2, PixelPacking::Packed);
    EXPECT_EQ(CountColors(packed), 3);
    EXPECT_EQ(CountColors(Picture()), 0);
}

}  // namespace
}  // namespace tarveny
