#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "media/picture/pixel_math.h"

namespace tarveny {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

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

}  // namespace
}  // namespace tarveny
