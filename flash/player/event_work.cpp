/*
 * Holds one event to its budget: Spend adds to a counter and enters CheckLimits only once
 * nextCheck_ is reached, where either limit throws MovieBudgetExceeded. Start opens the next event
 * and keeps the highest total so far.
 */
#include "flash/player/event_work.h"

#include <algorithm>
#include <string>

#include "flash/movie/movie_budget.h"

namespace tarveny {
namespace {

// The clock is read once in this many units, so the guard costs next to nothing.
constexpr int64_t kEventWorkClockInterval = int64_t{1} << 20;

}  // namespace

EventWork::EventWork(int64_t budget, Clock clock)
    : budget_(budget), clock_(clock ? std::move(clock) : Clock([] { return std::chrono::steady_clock::now(); })) {
    Start();
}

void EventWork::Start() {
    mostSpent_ = std::max(mostSpent_, spent_);
    spent_ = 0;
    // Spending exactly budget_ is allowed, hence the + 1: a budget of 100 puts the first check at
    // 101 units, the default budget at 1048576.
    nextCheck_ = std::min(budget_ + 1, kEventWorkClockInterval);
    started_ = clock_();
}

int64_t EventWork::MostSpent() const {
    return std::max(mostSpent_, spent_);
}

void EventWork::CheckLimits() {
    if (spent_ > budget_) {
        throw MovieBudgetExceeded{"it did more work in one event than a movie may (" +
                                  std::to_string(budget_ / kActionWork) + " actions' worth)"};
    }
    if (clock_() - started_ > kEventTimeGuard) {
        throw MovieBudgetExceeded{"one event ran for more than " +
                                  std::to_string(kEventTimeGuard.count()) + " seconds"};
    }
    nextCheck_ = std::min(budget_ + 1, spent_ + kEventWorkClockInterval);
}

}  // namespace tarveny
