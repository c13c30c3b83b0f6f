#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "media/picture/pixel_math.h"

namespace tarveny {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(PixelMathTest, TruncateToIntHoldsEveryValueInRange) {
    const struct {
        double value;
        int32_t expected;
    } cases[] = {{2.9, 2},          {-2.9, -2},        {0.0, 0},        {std::nan(""), 0},
                 {kInfinity, kMax}, {-kInfinity, kMin}, {1e300, kMax},  {-1e300, kMin},
                 {2147483647.0, kMax}, {-2147483648.0, kMin}};
    for (const auto& c : cases) {
        EXPECT_EQ(TruncateToInt(c.value), c.expected) << c.value;
    }
}

TEST(PixelMathTest, ChannelsAreTruncatedOrRoundedIntoABYte) {
    const struct {
        double value;
        uint8_t truncated;
        uint8_t rounded;
    } cases[] = {{127.5, 127, 128}, {-3.0, 0, 0},          {300.0, 255, 255},
                 {254.6, 254, 255}, {std::nan(""), 0, 0}, {kInfinity, 255, 255}};
    for (const auto& c : cases) {
        EXPECT_EQ(ToChannel(c.value), c.truncated) << c.value;
        EXPECT_EQ(RoundToChannel(c.value), c.rounded) << c.value;
    }
}

}  // namespace
}  // namespace tarveny
