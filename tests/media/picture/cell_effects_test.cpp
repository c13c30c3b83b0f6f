/*
 * Two effects that replace groups of pixels by their mean are tested here, one with rectangular
 * blocks and one with crystals grown around seeds. Means are checked by hand on a tiny picture,
 * and crystals by counting the colours that remain. A stop must leave the picture as it was, so
 * results may not be written before the work is done.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/picture/picture.h"
#include "media/picture/cell_effects.h"
#include "tests/media/picture/picture_fixtures.h"

namespace tarveny {
namespace {

using test::PixelAt;
using test::PixelBytes;

TEST(MosaicTest, OneByOneKeepsThePicture) {
    test::NoisePicture noise(9, 7, 1);
    ASSERT_TRUE(Mosaic(noise.picture, 1, 1));
    EXPECT_TRUE(noise.IsUnchanged());
}

TEST(MosaicTest, BlocksTakeTheirMeanAndEdgeBlocksAreCut) {
    Picture picture;
    // 3 × 2 pixels, blocks of 2 × 2: the left block's red mean is (10 + 20 + 40 + 51) / 4.
    picture.SetPixels({10, 0, 0, 20, 0, 0, 7, 7, 7, 40, 0, 0, 51, 0, 0, 9, 9, 9}, 3, 2);
    ASSERT_TRUE(Mosaic(picture, 2, 2));
    // 121 / 4 = 30.25, cut to 30.
    EXPECT_EQ(PixelAt(picture, 0, 0), (Rgb{30, 0, 0}));
    EXPECT_EQ(PixelAt(picture, 1, 1), (Rgb{30, 0, 0}));
    // The right block is only one pixel wide, and its mean covers just the pixels it has: (7 + 9)
    // / 2 = 8.
    EXPECT_EQ(PixelAt(picture, 2, 0), (Rgb{8, 8, 8}));
    EXPECT_EQ(PixelAt(picture, 2, 1), (Rgb{8, 8, 8}));
}

TEST(MosaicTest, RefusesEmptyBlocksAndAStopKeepsThePicture) {
    test::NoisePicture noise(9, 7, 1);
    EXPECT_FALSE(Mosaic(noise.picture, 0, 2));
    EXPECT_FALSE(Mosaic(noise.picture, 2, -1));
    {
        const test::StopAfterRows stop(2);
        EXPECT_FALSE(Mosaic(noise.picture, 2, 2));
    }
    EXPECT_TRUE(noise.IsUnchanged());
}

TEST(CrystalizeTest, CountsSeedsIn64Bits) {
    // The product 2'400'000'000 does not fit in int32_t; divided by 10000 it gives 240000 seeds.
    EXPECT_EQ(CrystalSeedCount(200, 4000, 3000), 240000);
    // 100 * 99 / 10000 is below one and is cut to 0.
    EXPECT_EQ(CrystalSeedCount(100, 9, 11), 0);
    EXPECT_EQ(CrystalSeedCount(100, 10, 10), 1);
}

TEST(CrystalizeTest, RepeatsAndFillsCrystalsWithTheirMean) {
    test::NoisePicture first(50, 40, 3);
    test::NoisePicture second(50, 40, 3);
    int32_t calls = 0;
    ASSERT_TRUE(Crystalize(first.picture, 150, [&](double, const std::string& text) {
        EXPECT_EQ(text, "Applying effect...");
        ++calls;
        return false;  // answers are ignored
    }));
    // One call per row of the 40; returning false from the callback does not end the effect.
    EXPECT_EQ(calls, 40);
    ASSERT_TRUE(Crystalize(second.picture, 150));
    EXPECT_EQ(PixelBytes(first.picture), PixelBytes(second.picture));
    // 30 crystals: far fewer colours than pixels.
    std::vector<ColorRef> colors;
    for (int32_t y = 0; y < 40; ++y) {
        for (int32_t x = 0; x < 50; ++x) {
            colors.push_back(ToColorRef(PixelAt(first.picture, x, y)));
        }
    }
    // Sorting comes first because std::unique removes only neighbouring duplicates.
    std::sort(colors.begin(), colors.end());
    colors.erase(std::unique(colors.begin(), colors.end()), colors.end());
    // 150 * 50 * 40 / 10000 = 30 seeds. Two crystals may share a mean, so fewer colours are
    // allowed.
    EXPECT_LE(colors.size(), 30u);
    EXPECT_GT(colors.size(), 5u);
}

TEST(CrystalizeTest, RefusesNoSeedAndAStopKeepsThePicture) {
    test::NoisePicture noise(9, 9, 3);
    // 100 * 81 / 10000 is cut to 0, and without a seed there is nothing to grow.
    EXPECT_FALSE(Crystalize(noise.picture, 100));
    EXPECT_FALSE(Crystalize(noise.picture, 0));
    EXPECT_FALSE(Crystalize(noise.picture, -500));
    {
        const test::StopAfterRows stop(3);
        // 5000 gives 40 seeds, a valid number, so the stop is the only reason to fail.
        EXPECT_FALSE(Crystalize(noise.picture, 5000));
    }
    EXPECT_TRUE(noise.IsUnchanged());
}

}  // namespace
}  // namespace tarveny
