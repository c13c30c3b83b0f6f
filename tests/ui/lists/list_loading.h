#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QThreadPool>

#include <functional>

#include "ui/lists/thumb_list_ctrl.h"
#include "ui/lists/thumb_load_queue.h"

namespace tarveny::test {

// Handles events (and lets the loader's jobs end) until the condition holds; false after
// ten seconds.
inline bool WaitUntil(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > 10000) {
            return false;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        ThumbnailPool().waitForDone(5);
    }
    return true;
}

// Shows the list's window and lets the list read the pictures on screen; false when they
// did not all come within the bound.
inline bool LoadShownItems(CThumbListCtrl& list) {
    list.window()->show();
    list.StartTimer();
    list.ResumeLoading();
    return WaitUntil([&list] {
        const auto [first, last] = list.VisibleRows();
        for (int32_t index = first; index <= last; ++index) {
            if (!list.GetItem(index)->IsLoaded() || list.GetItem(index)->IsStale()) {
                return false;
            }
        }
        return list.Loads().InFlight() == 0;
    });
}

}  // namespace tarveny::test
