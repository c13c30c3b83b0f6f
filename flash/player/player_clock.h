#pragma once

#include <cstdint>

namespace tarveny {

// The milliseconds a player has been playing: the only time the player knows. The
// widget gives a steady clock, video output the frame clock, tests a hand-set one.
class PlayerClock {
public:
    virtual ~PlayerClock() = default;
    virtual int64_t Milliseconds() const = 0;
};

// A clock that moves only when told.
class ManualPlayerClock : public PlayerClock {
public:
    int64_t Milliseconds() const override { return milliseconds_; }
    void Set(int64_t milliseconds) { milliseconds_ = milliseconds; }
    void Advance(int64_t milliseconds) { milliseconds_ += milliseconds; }

private:
    int64_t milliseconds_ = 0;
};

}  // namespace tarveny
