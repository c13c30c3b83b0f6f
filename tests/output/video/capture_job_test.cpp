/*
 * Checks how CaptureJob::Make turns settings, rates, an estimate text and the seconds per show
 * into the values of a capture run. The animation type decides the timer period and the step
 * values, and the accessors answer 0 for an index outside the lists.
 */
#include "output/video/capture_job.h"

#include <gtest/gtest.h>

#include "output/video/avi_settings.h"

namespace tarveny {
namespace {

TEST(CaptureJobTest, StepValuesRatesAndEstimatesByAnimationType) {
    const std::vector<int32_t> seconds = {4, 6, 9};
    AviSettings settings;
    settings.VideoType = AviSettings::kVideoCd;
    settings.PAL = true;

    settings.AnimType = AviSettings::kFullAnimation;
    // The rate 7.6 rounds to 8, and the steps are the seconds plus one. The estimates are split at
    // "#": "12x" yields its leading 12, and the missing third entry counts as 0.
    const CaptureJob full = CaptureJob::Make(settings, 7.6f, 0.2f, "3250#12x#", 3, seconds);
    EXPECT_EQ(full.CaptureRate, 8);
    EXPECT_EQ(full.TimerPeriodMilliseconds, 5);
    EXPECT_EQ(full.ShowCount, 3);
    EXPECT_EQ(full.StepValues, (std::vector<int32_t>{5, 7, 10}));
    EXPECT_EQ(full.StepTexts, (std::vector<std::string>{"5", "7", "10"}));
    EXPECT_EQ(full.FrameEstimates, (std::vector<int64_t>{3250, 12, 0}));
    EXPECT_EQ(full.FrameEstimate(1), 12);
    EXPECT_EQ(full.FrameEstimate(3), 0);
    EXPECT_EQ(full.StepValue(-1), 0);

    settings.AnimType = 1;
    // Here the steps are the seconds themselves, while the texts count 12.5 per second: 4 gives 50
    // and 6 gives 75. The rate 0.2 is raised to 1.
    const CaptureJob timed = CaptureJob::Make(settings, 0.2f, 0.5f, "", 2, seconds);
    EXPECT_EQ(timed.CaptureRate, 1);
    EXPECT_EQ(timed.TimerPeriodMilliseconds, 500);
    EXPECT_EQ(timed.StepValues, (std::vector<int32_t>{4, 6}));
    EXPECT_EQ(timed.StepTexts, (std::vector<std::string>{"50", "75"}));

    settings.AnimType = AviSettings::kReducedAnimation;
    const CaptureJob reduced = CaptureJob::Make(settings, 30, 0.5f, "99#99", 3, seconds);
    EXPECT_EQ(reduced.TimerPeriodMilliseconds, 1000);
    EXPECT_EQ(reduced.StepValues, (std::vector<int32_t>{5, 7, 10}));
    EXPECT_EQ(reduced.FrameEstimates, (std::vector<int64_t>{0, 0, 0}));
}

TEST(CaptureJobTest, HoldsNoMoreShowsThanItHasSecondsFor) {
    AviSettings settings;
    const std::vector<int32_t> seconds = {4};
    const CaptureJob job = CaptureJob::Make(settings, 25, 0.04f, "1#2#3", 5, seconds);
    EXPECT_EQ(job.ShowCount, 1);
    EXPECT_EQ(job.StepValues.size(), 1u);
    EXPECT_EQ(CaptureJob::Make(settings, 25, 0.04f, "", -3, seconds).ShowCount, 0);
}

}  // namespace
}  // namespace tarveny
