#include "flash/player/event_work.h"

#include <gtest/gtest.h>

#include <chrono>

#include "flash/movie/movie_budget.h"

namespace tarveny {
namespace {

TEST(EventWorkTest, AnEventMaySpendItsBudgetAndNotAUnitMore) {
    EventWork work(1000);
    work.Spend(600);
    work.Spend(400);
    EXPECT_EQ(work.Spent(), 1000);
    EXPECT_THROW(work.Spend(1), MovieBudgetExceeded);
    // Each event starts with the whole budget; the most one spent is kept.
    work.Start();
    EXPECT_EQ(work.Spent(), 0);
    EXPECT_NO_THROW(work.Spend(1000));
    EXPECT_EQ(work.MostSpent(), 1001);
}

// The guard of time stands far behind the count: it stops an event whose counting went
// wrong, read from the clock only now and then.
TEST(EventWorkTest, TheTimeGuardStopsAnEventThatRunsTooLongWhateverItCounted) {
    std::chrono::steady_clock::time_point now{};
    int readings = 0;
    EventWork work(kWorkPerEvent, [&] {
        ++readings;
        return now;
    });
    work.Spend(kActionWork);
    now += kEventTimeGuard + std::chrono::seconds(1);
    work.Spend(kActionWork);  // not yet read
    EXPECT_EQ(readings, 1);
    try {
        for (int step = 0; step < 100'000; ++step) {
            work.Spend(kActionWork);
        }
        ADD_FAILURE() << "the guard did not stop the event";
    } catch (const MovieBudgetExceeded& exceeded) {
        EXPECT_NE(exceeded.reason.find("seconds"), std::string::npos) << exceeded.reason;
    }
    EXPECT_LT(work.Spent(), kWorkPerEvent);
}

}  // namespace
}  // namespace tarveny
