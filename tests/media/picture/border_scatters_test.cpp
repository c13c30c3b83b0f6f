/*
 * One table of border operations is driven through two properties: the area inside the zones stays
 * as it was, and equal input gives equal output although the effects scatter pixels, lines or
 * spots. A second table holds argument sets that must be refused before a pixel is written. Noise
 * pictures serve as input, since moving or blurring pixels of a solid picture would not show.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/picture/picture.h"
#include "media/picture/border_scatters.h"
#include "tests/media/picture/picture_fixtures.h"

namespace tarveny {
namespace {

using test::PixelAt;
using test::PixelBytes;

// Four different widths, so that mixing up two sides would shift the inner area and be noticed.
constexpr BorderSides kZones{5, 4, 6, 3};

// Wraps a call with its fixed arguments, so that operations with different parameters can share
// one loop; the name identifies the failing entry.
struct BorderOperation {
    const char* name;
    std::function<bool(Picture&)> run;
};

// Entries added here come under the repeat test and the stop test together. They have to change at
// least one border pixel of the 30 by 24 noise picture.
const BorderOperation kOperations[] = {
    {"RandomLinesBorder", [](Picture& p) { return RandomLinesBorder(p, kZones, {255, 0, 0}, 3); }},
    {"RandomSpotsBorder", [](Picture& p) {
         return RandomSpotsBorder(p, kZones, {6, 2, 5, 1}, {0, 255, 0}, SpotColoring::Random, 40, SpotShape::Ellipses);
     }},
    {"RandomSpotsCircles", [](Picture& p) {
         // Circles use the first pair of radii only, so the zeros of the second pair are accepted.
         // Equal largest and smallest values, 4 and 4, are valid too.
         return RandomSpotsBorder(p, kZones, {4, 4, 0, 0}, {0, 255, 0}, SpotColoring::Shaded, 40, SpotShape::Circles);
     }},
    {"ScatterBorder", [](Picture& p) { return ScatterBorder(p, kZones, 3, 2); }},
    {"BlurBorder", [](Picture& p) { return BlurBorder(p, kZones, 3); }},
    {"FrostedBorder", [](Picture& p) { return FrostedBorder(p, kZones, 3, 2, 2); }},
};

TEST(BorderScattersTest, KeepTheInnerAreaChangeTheBorderAndRepeat) {
    for (const BorderOperation& operation : kOperations) {
        test::NoisePicture first(30, 24, 9);
        // Built from the same arguments as the first picture and so equal to it; any difference
        // after the run comes from the operation.
        test::NoisePicture second(30, 24, 9);
        ASSERT_TRUE(operation.run(first.picture)) << operation.name;
        ASSERT_TRUE(operation.run(second.picture)) << operation.name;
        EXPECT_EQ(PixelBytes(first.picture), PixelBytes(second.picture)) << operation.name;
        bool borderChanged = false;
        for (int32_t y = 0; y < 24; ++y) {
            for (int32_t x = 0; x < 30; ++x) {
                const bool same = PixelAt(first.picture, x, y) == PixelAt(first.original, x, y);
                if (kZones.IsInner(x, y, 30, 24)) {
                    EXPECT_TRUE(same) << operation.name << " " << x << "," << y;
                } else {
                    // One changed pixel is enough, as a random effect may miss some border pixels
                    // or give them their old colour.
                    borderChanged = borderChanged || !same;
                }
            }
        }
        EXPECT_TRUE(borderChanged) << operation.name;
    }
}

TEST(BorderScattersTest, GuardsRefuseAndLeaveThePicture) {
    const BorderOperation refused[] = {
        {"ScatterAx0", [](Picture& p) { return ScatterBorder(p, kZones, 0, 2); }},
        {"FrostedAy0", [](Picture& p) { return FrostedBorder(p, kZones, 2, 0, 2); }},
        {"SpotRadius0", [](Picture& p) {
             // The first pair is largest 3, smallest 0: an ellipse without a radius is not drawn.
             return RandomSpotsBorder(p, kZones, {3, 0, 3, 1}, {}, SpotColoring::Given, 5, SpotShape::Ellipses);
         }},
        {"SpotMinAboveMax", [](Picture& p) {
             // The smallest radius, 4, is above the largest, 3, which leaves no range to choose
             // from.
             return RandomSpotsBorder(p, kZones, {3, 4, 3, 1}, {}, SpotColoring::Given, 5, SpotShape::Circles);
         }},
        {"NegativeZone", [](Picture& p) { return RandomLinesBorder(p, {-1, 0, 0, 0}, {}, 2); }},
        {"BlurNegativeZone", [](Picture& p) { return BlurBorder(p, {0, 0, -3, 0}, 2); }},
    };
    for (const BorderOperation& operation : refused) {
        test::NoisePicture noise(12, 10, 9);
        EXPECT_FALSE(operation.run(noise.picture)) << operation.name;
        // The check for the return value is not enough: a guard placed after the first write would
        // still return false.
        EXPECT_TRUE(noise.IsUnchanged()) << operation.name;
    }
}

TEST(BorderScattersTest, AStopKeepsTheInnerArea) {
    for (const BorderOperation& operation : kOperations) {
        test::NoisePicture noise(30, 24, 9);
        {
            // A new hook for every operation, so each run has its own five rows of the 24 before
            // it is told to stop.
            const test::StopAfterRows stop(5);
            EXPECT_FALSE(operation.run(noise.picture)) << operation.name;
        }
        // Only the inner rectangle is compared. The border may be half done after a stop, and its
        // state is left open here.
        for (int32_t y = kZones.top; y < 24 - kZones.bottom; ++y) {
            for (int32_t x = kZones.left; x < 30 - kZones.right; ++x) {
                EXPECT_EQ(PixelAt(noise.picture, x, y), PixelAt(noise.original, x, y)) << operation.name;
            }
        }
    }
}

}  // namespace
}  // namespace tarveny
