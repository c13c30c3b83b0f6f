/*
 * Colour effects work on pixels one at a time, so most tests use a picture of a single row and
 * compare it with values worked out beforehand. Boundary amounts come first: zero has to keep the
 * picture, the full amount has to reach the target colour or hue. Noise pictures serve where many
 * different colours or a stop are needed. A picture without pixels is refused throughout.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/picture/picture.h"
#include "media/picture/color_effects.h"
#include "tests/media/picture/picture_fixtures.h"

namespace tarveny {
namespace {

using test::PixelAt;
using test::PixelBytes;

// A picture of one row of the pixels given.
struct OneRow {
    explicit OneRow(std::vector<uint8_t> bytes) {
        // The width is taken before the bytes are moved away. Their number must be a multiple of
        // 3, as a pixel has three channels.
        const auto width = static_cast<int32_t>(bytes.size() / 3);
        picture.SetPixels(std::move(bytes), width, 1);
    }
    // Lets a row be passed directly to the effects, which take a Picture reference and change it
    // in place.
    operator Picture&() { return picture; }

    Picture picture;
};

TEST(AddColorTest, AddsAndClamps) {
    struct Case {
        int32_t red, green, blue;
        Rgb expected;
    };
    const Case cases[] = {
        {0, 0, 0, {10, 128, 250}},
        {300, 300, 300, {255, 255, 255}},
        {-300, -300, -300, {0, 0, 0}},
        {5, -100, 4, {15, 28, 254}},
        {INT32_MAX, INT32_MIN, 0, {255, 0, 250}},
    };
    for (const Case& c : cases) {
        OneRow picture({10, 128, 250});
        ASSERT_TRUE(AddColor(picture, c.red, c.green, c.blue));
        EXPECT_EQ(PixelAt(picture, 0, 0), c.expected) << c.red << "," << c.green;
    }
}

TEST(GhostTest, OneInvertsTheLightnessAndAHalfGivesTheMiddle) {
    OneRow picture({0, 0, 0, 255, 255, 255, 200, 50, 50});
    ASSERT_TRUE(Ghost(picture, 1.0f));
    EXPECT_EQ(PixelAt(picture, 0, 0), (Rgb{255, 255, 255}));
    EXPECT_EQ(PixelAt(picture, 1, 0), (Rgb{0, 0, 0}));
    OneRow grey({0, 0, 0, 255, 255, 255});
    ASSERT_TRUE(Ghost(grey, 0.5f));
    // Halfway between a lightness and its inverse is 0.5 for black and white alike, and 127.5 is
    // cut to 127.
    EXPECT_EQ(PixelAt(grey, 0, 0), (Rgb{127, 127, 127}));
    EXPECT_EQ(PixelAt(grey, 1, 0), (Rgb{127, 127, 127}));
}

TEST(OldFilmTest, AmountZeroKeepsAndAHundredTakesTheTintsHue) {
    test::NoisePicture noise(7, 5, 3);
    ASSERT_TRUE(OldFilm(noise.picture, {145, 72, 0}, 0));
    // (channel / 255)·255 in single precision may lose one below a whole number.
    const std::vector<uint8_t> kept = PixelBytes(noise.picture);
    const std::vector<uint8_t> original = PixelBytes(noise.original);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_LE(original[i] - kept[i], 1) << i;
    }
    OneRow grey({128, 128, 128});
    ASSERT_TRUE(OldFilm(grey, {145, 72, 0}, 100));
    const Rgb tinted = PixelAt(grey, 0, 0);
    // Grey has no hue of its own, so the order of the channels comes from the tint: 145 above 72
    // above 0.
    EXPECT_GT(tinted.red, tinted.green);
    EXPECT_GT(tinted.green, tinted.blue);
}

TEST(TintTest, KeepsTheKeyColourAndPercentZeroKeepsAll) {
    OneRow picture({1, 2, 3, 200, 100, 0});
    ASSERT_TRUE(Tint(picture, {0, 0, 255}, 100, {1, 2, 3}));
    EXPECT_EQ(PixelAt(picture, 0, 0), (Rgb{1, 2, 3}));
    // At 100 percent nothing of the old pixel is left.
    EXPECT_EQ(PixelAt(picture, 1, 0), (Rgb{0, 0, 255}));
    OneRow whole({0, 255, 0, 255, 255, 255});
    // The key colour does not occur in this row, so the zero percentage alone must keep the
    // pixels.
    ASSERT_TRUE(Tint(whole, {9, 9, 9}, 0, {1, 1, 1}));
    EXPECT_EQ(PixelBytes(whole), (std::vector<uint8_t>{0, 255, 0, 255, 255, 255}));
}

TEST(PosterizeTest, ThirtyGivesFourLevels) {
    std::vector<uint8_t> bytes;
    for (int v = 0; v < 256; ++v) {
        bytes.push_back(static_cast<uint8_t>(v));
    }
    // 256 values do not fill whole pixels; two more bytes make 86 of them.
    bytes.push_back(0);
    bytes.push_back(0);  // 258 bytes: 86 pixels
    OneRow picture(bytes);
    ASSERT_TRUE(Posterize(picture, 30));
    const std::vector<uint8_t> result = PixelBytes(picture);
    for (int v = 0; v < 256; ++v) {
        // The limits fit steps of 76.5, which is 30 percent of 255, while the levels are multiples
        // of 76. For example 152 / 76.5 is cut to 1 and gives 76, and 153 / 76.5 = 2 gives 152.
        const int expected = v <= 76 ? 0 : v <= 152 ? 76 : v <= 229 ? 152 : 228;
        EXPECT_EQ(result[static_cast<std::size_t>(v)], expected) << v;
    }
}

TEST(PosterizeTest, RefusesLevelZeroAndAStopIsNoSuccess) {
    test::NoisePicture noise(6, 6, 9);
    EXPECT_FALSE(Posterize(noise.picture, 0));
    EXPECT_TRUE(noise.IsUnchanged());
    // Stays active to the end of the test, so it must come after the check of level zero. The
    // pixels are not compared after the stop.
    const test::StopAfterRows stop(2);
    EXPECT_FALSE(Posterize(noise.picture, 30));
}

TEST(NormalizeLightnessTest, GreysBecomeTheMiddleAndHuesStay) {
    OneRow picture({0, 0, 0, 255, 255, 255, 255, 0, 0});
    ASSERT_TRUE(NormalizeLightness(picture));
    EXPECT_EQ(PixelAt(picture, 0, 0), (Rgb{127, 127, 127}));
    EXPECT_EQ(PixelAt(picture, 1, 0), (Rgb{127, 127, 127}));
    // Pure red already has the middle lightness, (255 + 0) / 2, and so comes out unchanged.
    EXPECT_EQ(PixelAt(picture, 2, 0), (Rgb{255, 0, 0}));
}

TEST(PowerCurveTest, KeepsTheEndsAndAmountZeroKeepsAll) {
    std::vector<uint8_t> bytes;
    for (int v = 0; v < 255; ++v) {
        bytes.push_back(static_cast<uint8_t>(v));
    }
    // 0 to 254 and three times 255 are 258 bytes, again 86 pixels, and the row ends with the
    // highest value.
    bytes.push_back(255);
    bytes.push_back(255);
    bytes.push_back(255);
    for (const int32_t amount : {0, 50, 200}) {
        // A new row for each amount, because the curve overwrites its input.
        OneRow picture(bytes);
        ASSERT_TRUE(PowerCurve(picture, amount));
        const std::vector<uint8_t> result = PixelBytes(picture);
        EXPECT_EQ(result.front(), 0) << amount;
        EXPECT_EQ(result.back(), 255) << amount;
        if (amount == 0) {
            EXPECT_EQ(result, bytes);
        } else {
            EXPECT_LT(result[128], 128) << amount;  // the middle darkens, not whitens
            EXPECT_GT(result[128], 0) << amount;
        }
    }
}

TEST(ColorEffectsTest, NoPixelsIsRefused) {
    // A default-constructed picture has no pixels. The arguments are otherwise usable, so the
    // refusal is due to the picture.
    Picture empty;
    EXPECT_FALSE(AddColor(empty, 1, 1, 1));
    EXPECT_FALSE(Ghost(empty, 1));
    EXPECT_FALSE(OldFilm(empty, {}, 10));
    EXPECT_FALSE(Tint(empty, {}, 10, {}));
    EXPECT_FALSE(Posterize(empty, 30));
    EXPECT_FALSE(NormalizeLightness(empty));
    EXPECT_FALSE(PowerCurve(empty, 10));
}

}  // namespace
}  // namespace tarveny
