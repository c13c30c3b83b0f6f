/*
 * Checks the bands, text and time estimate a progress bar shows for a given position. Most cases
 * build a state, pass it with a width to the look computation and compare the result, without a
 * widget. The last case uses a real bar whose clock is a variable of the test, so no time has to
 * pass.
 */
#include "ui/controls/progress_bar.h"

namespace tarveny {
namespace {

ProgressBarState StateAt(int32_t position, bool timing = false, int64_t elapsed = 0) {
    ProgressBarState state;
    state.lower = 0;
    state.upper = 10000;
    state.position = position;
    state.caption = "Saving";
    state.timing = timing;
    state.elapsedMilliseconds = elapsed;
    return state;
}

TEST(ProgressBarTest, ThePositionAtTheLowerBoundShowsOnlyTheBackground) {
    // Timing is on with 5 seconds elapsed, yet with nothing done there is no rate to extrapolate,
    // so the estimate stays empty.
    const ProgressBarLook look = ComputeProgressBarLook(StateAt(0, true, 5000), 620);
    EXPECT_TRUE(look.bands.empty());
    EXPECT_EQ(look.backgroundLeft, 0);
    EXPECT_TRUE(look.text.empty());
    EXPECT_TRUE(look.estimate.empty());
    EXPECT_TRUE(ComputeProgressBarLook(StateAt(10001), 620).bands.empty());
}

TEST(ProgressBarTest, TheUpperBoundShowsTheWholeGradientAndAHundredPercent) {
    const ProgressBarLook look = ComputeProgressBarLook(StateAt(10000), 620);
    // 62 bands: the largest channel difference between RGB(193,198,200) and white.
    ASSERT_EQ(look.bands.size(), 62u);
    // Red is in the low byte: C1, C6, C8 are 193, 198, 200.
    EXPECT_EQ(look.bands.front().color, 0xC8C6C1u);
    EXPECT_EQ(look.bands.back().right, 620);
    EXPECT_EQ(look.backgroundLeft, 620);
    EXPECT_EQ(look.text, "Saving 100%");
}

TEST(ProgressBarTest, BandsStopAtTheOneHoldingTheFilledWidth) {
    const ProgressBarLook look = ComputeProgressBarLook(StateAt(5000), 620);
    // Half of 620 is 310: band 31 covers 310..320.
    ASSERT_EQ(look.bands.size(), 32u);
    // The band's colour is compared with itself, so only the edges are checked.
    EXPECT_EQ(look.bands.back(), (GradientBand{310, 320, look.bands.back().color}));
    EXPECT_EQ(look.backgroundLeft, 320);
    EXPECT_EQ(look.text, "Saving 50%");
}

TEST(ProgressBarTest, TheEstimateExtrapolatesTheElapsedTime) {
    // A quarter done after 30 seconds: 90 seconds remain.
    EXPECT_EQ(ComputeProgressBarLook(StateAt(2500, true, 30000), 600).estimate,
              "Completed in 00:01:30s");
    EXPECT_TRUE(ComputeProgressBarLook(StateAt(2500, false, 30000), 600).estimate.empty());
    EXPECT_EQ(ComputeProgressBarLook(StateAt(10000, true, 30000), 600).estimate,
              "Completed in 00:00:00s");
}

TEST(ProgressBarTest, TimingStartsTheInjectedClock) {
    int64_t now = 1000;
    CProgressBar bar(nullptr, [&now] { return now; });
    bar.resize(600, 24);
    bar.SetRange(0, 10000);
    EXPECT_EQ(bar.GetPos(), 0);
    // The start is read here, while now is 1000. At 11000 half is done after 10 seconds, so 10
    // remain.
    bar.SetTiming(true);
    bar.SetPos(5000);
    now = 11000;
    EXPECT_EQ(bar.CurrentLook().estimate, "Completed in 00:00:10s");
}

}  // namespace
}  // namespace tarveny
