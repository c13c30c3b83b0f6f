#pragma once

class QWidget;

namespace tarveny {

// The application-wide event filter of the window layer. It offers keys to the windows'
// PreTranslateKey (see MessageTarget), and while a long operation pumps events (Pumping
// below) it drops user input except to the busy window's cancel control. Close requests
// to any window wait while a window is busy and are carried out when the last one ends.
// Installed once, on first use, into the running QApplication.
void InstallWindowEvents();

// Marks a window busy (a long operation runs in it); its cancel control, when given, still
// takes input while the operation pumps events.
void SetWindowBusy(QWidget* window, QWidget* cancelControl, bool busy);
bool AnyWindowBusy();

// While a ProgressPump lives, the window layer's timers drop their ticks and user input is
// dropped as above. Pumps nest.
class ProgressPump {
public:
    ProgressPump();
    ~ProgressPump();
    ProgressPump(const ProgressPump&) = delete;
    ProgressPump& operator=(const ProgressPump&) = delete;

    // Delivers the pending events once.
    void RunOnce();
};

bool IsProgressPumpRunning();

// While a TimerHold lives, the window layer's timers drop their ticks (long work on the open
// show runs on a worker meanwhile). Holds nest.
class TimerHold {
public:
    TimerHold();
    ~TimerHold();
    TimerHold(const TimerHold&) = delete;
    TimerHold& operator=(const TimerHold&) = delete;
};

// False while a wait for another program, a progress pump or a TimerHold suspends the
// layer's timers.
bool ShouldDeliverTimers();

}  // namespace tarveny
