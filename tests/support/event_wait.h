#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

#include "ui/dialogs/busy_work.h"

namespace tarveny::test {

// Runs the posted events until the condition holds, for at most `boundMs`: the events
// themselves (a worker's result, a queued progress call) wake the wait, a timer at the
// bound ends it. True when the condition holds.
inline bool RunEventsUntil(const std::function<bool()>& done, int boundMs = 60000) {
    const QDeadlineTimer deadline(boundMs);
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(boundMs);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return done();
}

// Until the dialog's long work on its worker has ended and its results were shown.
template <class Dialog>
bool WaitForBusyWork(const Dialog& dialog, int boundMs = 60000) {
    return RunEventsUntil([&dialog] { return !dialog.IsBusyWorkRunning(); }, boundMs);
}

// Until no dialog's long work runs any more.
inline bool WaitForAllBusyWork(int boundMs = 60000) {
    return RunEventsUntil([] { return !AnyBusyWorkRunning(); }, boundMs);
}

}  // namespace tarveny::test
