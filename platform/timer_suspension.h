#pragma once

namespace tarveny {

// While the program waits for a program it started, the user interface keeps painting but
// the page timers must not tick. A TimerSuspension marks such a wait for as long as it
// lives; the dialog layer's timers ask TimersSuspended() and skip their tick while it is
// true. Suspensions nest.
class TimerSuspension {
public:
    TimerSuspension();
    ~TimerSuspension();
    TimerSuspension(const TimerSuspension&) = delete;
    TimerSuspension& operator=(const TimerSuspension&) = delete;
};

// True while at least one TimerSuspension lives; callable from any thread.
bool TimersSuspended();

}  // namespace tarveny
