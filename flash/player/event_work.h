#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace tarveny {

// The work one event of a movie may do: a frame's display changes and scripts, one mouse
// event, one call of the host. Work is counted, never timed, so that a movie does the same
// on a fast or a loaded machine and its videos come out alike: an action costs
// kActionWork units, each byte that a script builds, copies or scans one unit, and each
// value, member, frame or display object visited about its size in bytes.
inline constexpr int64_t kWorkPerEvent = int64_t{128} << 20;
inline constexpr int64_t kActionWork = 64;
// A frame replayed and a display command applied on the way to a frame, and a display
// object looked at (by name, or in a walk over a display list).
inline constexpr int64_t kFrameWork = 64;
inline constexpr int64_t kDisplayCommandWork = 64;
inline constexpr int64_t kObjectVisitWork = 16;
// Far above what the budget lets any event take: only a fault in the counting meets it.
inline constexpr std::chrono::seconds kEventTimeGuard{60};

// Counts the work of the event under way; past the budget (or the time guard) it throws
// MovieBudgetExceeded, which the player catches to stop the movie.
class EventWork {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // The guard reads `clock`; tests give one of their own.
    explicit EventWork(int64_t budget = kWorkPerEvent, Clock clock = nullptr);

    // A new event with the whole budget.
    void Start();
    // Counts work; throws MovieBudgetExceeded past the budget.
    void Spend(int64_t units) {
        spent_ += units;
        if (spent_ >= nextCheck_) {
            CheckLimits();
        }
    }
    int64_t Spent() const { return spent_; }
    // The most any event has spent so far.
    int64_t MostSpent() const;

private:
    void CheckLimits();

    int64_t budget_;
    Clock clock_;
    int64_t spent_ = 0;
    int64_t mostSpent_ = 0;
    int64_t nextCheck_ = 0;
    std::chrono::steady_clock::time_point started_;
};

}  // namespace tarveny
