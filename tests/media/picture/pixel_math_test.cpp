/*
 * Checks the conversions from floating point to a colour byte: truncating, rounding, and a
 * single-precision rounding for values that are not negative. The first test pins the results with
 * a table, and the second uses the rounding checked there as the reference for the
 * single-precision one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "media/picture/pixel_math.h"

namespace tarveny {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr float kPixelMathFloatInfinity = std::numeric_limits<float>::infinity();

// Values outside 0 to 255 are held at the nearer end and NaN gives 0. The huge and infinite values
// matter because converting them straight to an integer would be undefined behaviour.
TEST(PixelMathTest, ChannelsAreTruncatedOrRoundedIntoAByte) {
    const struct {
        double value;
        uint8_t truncated;
        uint8_t rounded;
    } cases[] = {{127.5, 127, 128}, {-3.0, 0, 0},          {300.0, 255, 255},
                 {254.6, 254, 255}, {std::nan(""), 0, 0}, {kInfinity, 255, 255},
                 {-kInfinity, 0, 0}, {1e300, 255, 255}};
    for (const auto& c : cases) {
        EXPECT_EQ(ToChannel(c.value), c.truncated) << c.value;
        EXPECT_EQ(RoundToChannel(c.value), c.rounded) << c.value;
    }
}

// The single-precision rounding agrees with RoundToChannel around every half and every
// whole value a channel can take, where a float sum + 0.5 would round differently, and
// beyond the byte's range.
TEST(PixelMathTest, NonNegativeFloatsRoundAsRoundToChannelDoes) {
    std::vector<float> values = {0.0f, 1e-30f, 255.0f, 300.0f, 1e9f, 3e38f, kPixelMathFloatInfinity};
    for (int32_t whole = 0; whole <= 256; ++whole) {
        for (const float centre : {static_cast<float>(whole), whole + 0.5f}) {
            float below = centre;
            float above = centre;
            for (int32_t step = 0; step < 4; ++step) {
                // Stepping towards 0 stops at 0, so no negative value enters the list, as the
                // function under test requires.
                below = std::nextafter(below, 0.0f);
                above = std::nextafter(above, kPixelMathFloatInfinity);
                values.insert(values.end(), {below, centre, above});
            }
        }
    }
    for (const float value : values) {
        EXPECT_EQ(RoundNonNegativeToChannel(value), RoundToChannel(value)) << std::hexfloat << value;
    }
    // The float just below 0.5 is the hard case: adding 0.5f to it in single precision gives
    // exactly 1.0, which would truncate to 1 instead of 0.
    EXPECT_EQ(RoundNonNegativeToChannel(std::nextafter(0.5f, 0.0f)), 0);
    EXPECT_EQ(RoundNonNegativeToChannel(0.5f), 1);
    EXPECT_EQ(RoundNonNegativeToChannel(254.5f), 255);
}

}  // namespace
}  // namespace tarveny
