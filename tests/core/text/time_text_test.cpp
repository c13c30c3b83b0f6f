/*
 * Checks two renderings of a number of seconds, in words and as a clock, with both compared for
 * each table row.
 */
#include "core/text/time_text.h"

#include <gtest/gtest.h>

namespace tarveny {
namespace {

struct TimeCase {
    int32_t seconds;
    std::string duration;
    std::string clock;
};

void PrintTo(const TimeCase& entry, std::ostream* out) {
    *out << entry.seconds << " s";
}

class TimeTextTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeTextTest, FormatsInWordsAndAsAClock) {
    EXPECT_EQ(FormatDuration(GetParam().seconds), GetParam().duration);
    EXPECT_EQ(FormatClockTime(GetParam().seconds), GetParam().clock);
}

// Units that are zero are left out of the words, and each written unit ends in a blank. 3725 is
// 3600 + 2 * 60 + 5. Hours do not wrap into days, so 360000 gives 100, and negative input reads
// like zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeTextTest,
    ::testing::Values(
        TimeCase{0, "less than 1 second", "00:00:00s"}, TimeCase{1, "1 second ", "00:00:01s"},
        TimeCase{45, "45 seconds ", "00:00:45s"}, TimeCase{59, "59 seconds ", "00:00:59s"},
        TimeCase{60, "1 minute ", "00:01:00s"}, TimeCase{61, "1 minute 1 second ", "00:01:01s"},
        TimeCase{3600, "1 hour ", "01:00:00s"},
        TimeCase{3725, "1 hour 2 minutes 5 seconds ", "01:02:05s"},
        TimeCase{7200, "2 hours ", "02:00:00s"}, TimeCase{7201, "2 hours 1 second ", "02:00:01s"},
        TimeCase{360000, "100 hours ", "100:00:00s"},
        TimeCase{-5, "less than 1 second", "00:00:00s"}));

}  // namespace
}  // namespace tarveny
