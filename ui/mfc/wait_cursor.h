#pragma once

#include <QApplication>

namespace tarveny {

// The hourglass while a step of work runs on the user-interface thread: set on
// construction, the arrow back on destruction.
class CWaitCursor {
public:
    CWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QApplication::restoreOverrideCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

}  // namespace tarveny
