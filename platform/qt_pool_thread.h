#pragma once

#include <functional>

namespace tarveny {

// Runs `work` on a thread of Qt's global thread pool while the caller waits, or in place
// when the caller already is such a thread (or there is no pool). An exception thrown by
// the work is thrown again to the caller.
void RunOnQtPoolThread(const std::function<void()>& work);

}  // namespace tarveny
