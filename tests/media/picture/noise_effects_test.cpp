/*
 * Checks AddNoise against a second run of its random numbers, and FrostedGlass for its change and
 * its stop. AddNoise picks a nearby source pixel for each target, so the seed decides the whole
 * result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/picture/picture.h"
#include "media/picture/noise_effects.h"
#include "platform/msvc_random.h"
#include "tests/media/picture/picture_fixtures.h"

namespace tarveny {
namespace {

using test::PixelAt;
using test::PixelBytes;

TEST(AddNoiseTest, NoAmountKeepsThePicture) {
    test::NoisePicture noise(11, 7, 2);
    ASSERT_TRUE(AddNoise(noise.picture, 0, 0, 77));
    EXPECT_TRUE(noise.IsUnchanged());
}

TEST(AddNoiseTest, TakesEachPixelFromTheDrawnOffset) {
    test::NoisePicture noise(11, 7, 2);
    noise.picture.SetOutsideColor(MakeColorRef(1, 2, 3));
    ASSERT_TRUE(AddNoise(noise.picture, 2, 1, 5));
    // Replaying seed 5 works only in the same order: row by row, and for each pixel the x draw
    // before the y draw.
    MsvcRandom random(5);
    for (int32_t y = 0; y < 7; ++y) {
        for (int32_t x = 0; x < 11; ++x) {
            // Amount 2 gives offsets from -2 to 1 and amount 1 gives -1 or 0. Sources beyond the
            // edge take the outside colour.
            const int32_t fromX = x + random.Next() % 4 - 2;
            const int32_t fromY = y + random.Next() % 2 - 1;
            const bool inside = fromX >= 0 && fromY >= 0 && fromX < 11 && fromY < 7;
            EXPECT_EQ(PixelAt(noise.picture, x, y), (inside ? PixelAt(noise.original, fromX, fromY) : Rgb{1, 2, 3}))
                << x << "," << y;
        }
    }
}

TEST(AddNoiseTest, ReportsToTheCallbackWithItsText) {
    test::NoisePicture noise(5, 4, 2);
    std::vector<double> fractions;
    ASSERT_TRUE(AddNoise(noise.picture, 1, 1, 0, [&](double fraction, const std::string& text) {
        EXPECT_EQ(text, "Applying effect... ");
        fractions.push_back(fraction);
        return true;
    }));
    // Four rows report y / 4 each, so 1 is not reported. Quarters are exact in binary, which
    // allows comparing doubles for equality.
    EXPECT_EQ(fractions, (std::vector<double>{0, 0.25, 0.5, 0.75}));
}

TEST(FrostedGlassTest, IsNoiseThenBlurAndAStopKeepsThePicture) {
    test::NoisePicture noise(12, 10, 4);
    ASSERT_TRUE(FrostedGlass(noise.picture, 3, 3, 1));
    EXPECT_FALSE(noise.IsUnchanged());
    test::NoisePicture stopped(12, 10, 4);
    {
        const test::StopAfterRows stop(4);
        EXPECT_FALSE(FrostedGlass(stopped.picture, 3, 3, 1));
    }
    // Unlike Wave, a stopped run may not leave a half-finished result.
    EXPECT_TRUE(stopped.IsUnchanged());
}

}  // namespace
}  // namespace tarveny
