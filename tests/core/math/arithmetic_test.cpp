/*
 * Pins the numeric edge cases of the arithmetic helpers: distance, decimal rounding, clamping and
 * conversion to 32-bit integers. The cases concentrate on ties, negative values, the ends of the
 * integer range, infinities and NaN.
 */
#include "core/math/arithmetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace tarveny {
namespace {

TEST(DistanceTest, IsEuclidean) {
    EXPECT_DOUBLE_EQ(Distance(0, 0, 3, 4), 5.0);
    EXPECT_DOUBLE_EQ(Distance(3, 4, 0, 0), 5.0);
    EXPECT_DOUBLE_EQ(Distance(-1, -1, -1, -1), 0.0);
    EXPECT_DOUBLE_EQ(Distance(1, 2, 2, 3), std::sqrt(2.0));
}

TEST(DistanceTest, DoesNotOverflowForFarPoints) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // The difference is 2147483647 + 2147483648 = 4294967295, which does not fit in int32_t, so
    // the subtraction must happen in a wider type.
    EXPECT_DOUBLE_EQ(Distance(kMin, 0, kMax, 0), 4294967295.0);
}

struct RoundCase {
    float value;
    int32_t decimals;
    double expected;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe a failing
// parameter.
void PrintTo(const RoundCase& entry, std::ostream* out) {
    *out << entry.value << " to " << entry.decimals << " decimals";
}

class RoundToDecimalsTest : public ::testing::TestWithParam<RoundCase> {};

// Upwards means towards positive infinity: 2.5 becomes 3, but -2.5 becomes -2. The tie inputs
// 1.25, 0.125 and 2.5 are exact in binary, so they are true halves. Negative decimals round left
// of the point, so 1234.5 with -2 gives 1200.
TEST_P(RoundToDecimalsTest, RoundsHalvesUpwards) {
    EXPECT_DOUBLE_EQ(RoundToDecimals(GetParam().value, GetParam().decimals), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundToDecimalsTest,
                         ::testing::Values(RoundCase{1.25f, 1, 1.3}, RoundCase{1.24f, 1, 1.2},
                                           RoundCase{2.5f, 0, 3.0}, RoundCase{0.125f, 2, 0.13},
                                           RoundCase{7.0f, 3, 7.0}, RoundCase{-1.26f, 1, -1.3},
                                           RoundCase{-0.7f, 0, -1.0}, RoundCase{-2.5f, 0, -2.0},
                                           RoundCase{1234.5f, -2, 1200.0},
                                           RoundCase{3e9f, 0, 3e9}));

TEST(ClampTest, IntegerForm) {
    EXPECT_EQ(Clamp(-1, 0, 10), 0);
    EXPECT_EQ(Clamp(0, 0, 10), 0);
    EXPECT_EQ(Clamp(5, 0, 10), 5);
    EXPECT_EQ(Clamp(10, 0, 10), 10);
    EXPECT_EQ(Clamp(11, 0, 10), 10);
}

TEST(ClampTest, FloatForm) {
    EXPECT_EQ(Clamp(-0.5f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(Clamp(0.25f, 0.0f, 1.0f), 0.25f);
    EXPECT_EQ(Clamp(1.5f, 0.0f, 1.0f), 1.0f);
    // NaN compares false with everything, so the order of comparisons inside Clamp decides the
    // result; the lower bound is expected.
    EXPECT_EQ(Clamp(std::numeric_limits<float>::quiet_NaN(), 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(Clamp(std::numeric_limits<float>::infinity(), 0.0f, 1.0f), 1.0f);
}

TEST(TruncateToInt32Test, TruncatesTowardsZeroWithinTheRange) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // 2147483647.9 still truncates to kMax, while 3e9 and the infinities lie outside the range and
    // stop at the nearer limit. NaN has no nearer limit and becomes 0.
    const std::pair<double, int32_t> cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {-0.5, 0},
        {2147483647.9, kMax},
        {3e9, kMax},
        {-3e9, kMin},
        {kInfinity, kMax},
        {-kInfinity, kMin},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(TruncateToInt32(value), expected) << value;
    }
}

}  // namespace
}  // namespace tarveny
