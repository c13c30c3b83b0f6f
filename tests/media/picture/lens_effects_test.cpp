/*
 * Checks Wave, FishEye and RainDrops on noise, where a moved pixel is easy to notice, and on a
 * solid colour, where new shades can be counted. Each effect is tested for the input that must
 * leave the picture alone, the input it must refuse and the change it must make. A stop differs
 * between them: Wave keeps the passes it finished, while RainDrops gives back the whole original.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "core/picture/picture.h"
#include "media/picture/lens_effects.h"
#include "tests/media/picture/picture_fixtures.h"

namespace tarveny {
namespace {

using test::PixelAt;
using test::PixelBytes;

TEST(WaveTest, NoAmplitudeOrNoPassKeepsThePicture) {
    for (const int32_t passes : {0, 2, -1, -5}) {
        test::NoisePicture noise(12, 9, 4);
        // Passes 0 and 2 run with no amplitude, while -1 and -5 run with amplitude 5, so each
        // reason for keeping the picture is tested alone.
        const int32_t amplitude = passes < 0 ? 5 : 0;
        ASSERT_TRUE(Wave(noise.picture, 3, 3, amplitude, amplitude, passes, 0, 0)) << passes;
        EXPECT_TRUE(noise.IsUnchanged()) << passes;
    }
}

TEST(WaveTest, MovesPixelsAndRefusesAPeriodOfZero) {
    test::NoisePicture noise(12, 9, 4);
    // Each call sets just one of the two periods to 0, so both must be checked by Wave.
    EXPECT_FALSE(Wave(noise.picture, 0, 3, 2, 2, 0, 0, 0));
    EXPECT_FALSE(Wave(noise.picture, 3, 0, 2, 2, 0, 0, 0));
    EXPECT_TRUE(noise.IsUnchanged());
    ASSERT_TRUE(Wave(noise.picture, 4, 4, 2, 2, 0, 0, 0));
    EXPECT_FALSE(noise.IsUnchanged());
}

TEST(WaveTest, AStopKeepsThePassesDone) {
    test::NoisePicture once(10, 8, 6);
    // A pass argument of 0 still runs one pass, and 1 runs two, which is why the stopped run below
    // can be compared with this one.
    ASSERT_TRUE(Wave(once.picture, 4, 4, 2, 1, 0, 0, 0));
    test::NoisePicture stopped(10, 8, 6);
    {
        const test::StopAfterRows stop(8 + 3);  // the second pass stops at its fourth row
        EXPECT_FALSE(Wave(stopped.picture, 4, 4, 2, 1, 1, 0, 0));
    }
    EXPECT_EQ(PixelBytes(stopped.picture), PixelBytes(once.picture));
}

TEST(FishEyeTest, KeepsThePixelsOutsideTheRadiusAndTheCentre) {
    for (const FishEyeMode mode : {FishEyeMode::Magnifying, FishEyeMode::Shrinking}) {
        test::NoisePicture noise(21, 17, 8);
        ASSERT_TRUE(FishEye(noise.picture, 10, 8, 6, 40.0f, mode));
        bool insideChanged = false;
        for (int32_t y = 0; y < 17; ++y) {
            for (int32_t x = 0; x < 21; ++x) {
                const bool same = PixelAt(noise.picture, x, y) == PixelAt(noise.original, x, y);
                // The centre has no direction to move in and stays put. A pixel at exactly
                // distance 6, such as (16, 8), counts as inside, where a single change is enough.
                if (std::hypot(x - 10, y - 8) > 6 || (x == 10 && y == 8)) {
                    EXPECT_TRUE(same) << x << "," << y;
                } else {
                    insideChanged = insideChanged || !same;
                }
            }
        }
        // Without this check an effect that did nothing would pass.
        EXPECT_TRUE(insideChanged);
    }
}

TEST(FishEyeTest, RefusesNoRadiusOrNoStrength) {
    test::NoisePicture noise(9, 9, 8);
    EXPECT_FALSE(FishEye(noise.picture, 4, 4, 0, 10, FishEyeMode::Magnifying));
    EXPECT_FALSE(FishEye(noise.picture, 4, 4, 3, 0, FishEyeMode::Magnifying));
    EXPECT_FALSE(FishEye(noise.picture, 4, 4, 3, -2, FishEyeMode::Shrinking));
    // NaN fails every ordered comparison, so a plain test for strength <= 0 would let it through.
    // The next value is above zero but still too small to be accepted.
    EXPECT_FALSE(FishEye(noise.picture, 4, 4, 3, NAN, FishEyeMode::Shrinking));
    EXPECT_FALSE(FishEye(noise.picture, 4, 4, 3, 1e-30f, FishEyeMode::Shrinking));
    EXPECT_TRUE(noise.IsUnchanged());
}

TEST(RainDropsTest, NoDropKeepsThePictureAndRunsRepeat) {
    test::NoisePicture none(40, 30, 2);
    ASSERT_TRUE(RainDrops(none.picture, 10, 0, 50));
    EXPECT_TRUE(none.IsUnchanged());
    test::NoisePicture first(60, 50, 2);
    test::NoisePicture second(60, 50, 2);
    ASSERT_TRUE(RainDrops(first.picture, 20, 12, 50));
    // The same arguments must give the same drops, so the effect may not depend on random state
    // left by an earlier run.
    ASSERT_TRUE(RainDrops(second.picture, 20, 12, 50));
    EXPECT_FALSE(first.IsUnchanged());
    EXPECT_EQ(PixelBytes(first.picture), PixelBytes(second.picture));
}

TEST(RainDropsTest, ShadesAreGradedNotOnlyBlackAndWhite) {
    Picture picture;
    test::MakeSolid(picture, 80, 80, {120, 140, 160});
    ASSERT_TRUE(RainDrops(picture, 40, 6, 50));
    // Rgb gets its order from ToColorRef here. C++20 allows the lambda inside decltype, and having
    // no capture it can be default constructed by the set.
    std::set<Rgb, decltype([](Rgb a, Rgb b) { return ToColorRef(a) < ToColorRef(b); })> colors;
    for (int32_t y = 0; y < 80; ++y) {
        for (int32_t x = 0; x < 80; ++x) {
            colors.insert(PixelAt(picture, x, y));
        }
    }
    // The base colour, black and white would make three, so a fourth colour means that there are
    // graded shades.
    EXPECT_GT(colors.size(), 3u);
    EXPECT_TRUE(colors.contains(Rgb{120, 140, 160}));
    for (const Rgb color : colors) {
        EXPECT_NE(color, (Rgb{255, 255, 255}));
    }
}

TEST(RainDropsTest, RefusesASizeBelowTwoAndAStopKeepsThePicture) {
    test::NoisePicture noise(30, 30, 5);
    EXPECT_FALSE(RainDrops(noise.picture, 1, 5, 50));
    EXPECT_FALSE(RainDrops(noise.picture, 10, -1, 50));
    {
        // The hook lives only in this block and is gone before the picture is compared.
        const test::StopAfterRows stop(2);
        EXPECT_FALSE(RainDrops(noise.picture, 10, 5, 50));
    }
    EXPECT_TRUE(noise.IsUnchanged());
}

}  // namespace
}  // namespace tarveny
