#pragma once

namespace tarveny {

// The application-wide event filter of the window layer: it offers each key to the windows'
// PreTranslateKey (see MessageTarget) once, from the control that receives it outwards.
// Installed once, on first use, into the running QApplication.
void InstallWindowEvents();

// While a TimerHold lives, the window layer's timers drop their ticks (long work on the open
// show runs on a worker meanwhile). Holds nest.
class TimerHold {
public:
    TimerHold();
    ~TimerHold();
    TimerHold(const TimerHold&) = delete;
    TimerHold& operator=(const TimerHold&) = delete;
};

// False while a wait for another program or a TimerHold suspends the layer's timers.
bool ShouldDeliverTimers();

}  // namespace tarveny
