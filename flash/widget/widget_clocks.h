#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "flash/player/player_clock.h"

namespace tarveny {

// The milliseconds of a steady clock since the clock was made: the widget's time when
// no other clock is given.
class SteadyPlayerClock : public PlayerClock {
public:
    int64_t Milliseconds() const override;

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// A clock that follows another and stands still while paused: the paused time never
// counts.
class PausableClock : public PlayerClock {
public:
    explicit PausableClock(std::shared_ptr<const PlayerClock> source) : source_(std::move(source)) {}

    int64_t Milliseconds() const override;
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }
    // Follows another clock from now on; the time paused so far is forgotten.
    void SetSource(std::shared_ptr<const PlayerClock> source);

private:
    std::shared_ptr<const PlayerClock> source_;
    bool paused_ = false;
    int64_t pausedAt_ = 0;     // on the source clock
    int64_t pausedTotal_ = 0;  // the time spent paused before
};

}  // namespace tarveny
