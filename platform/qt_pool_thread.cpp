#include "platform/qt_pool_thread.h"

#include <QThread>
#include <QThreadPool>

#include <condition_variable>
#include <exception>
#include <mutex>

#include "platform/thread_hand_off.h"

namespace tarveny {

void RunOnQtPoolThread(const std::function<void()>& work) {
    QThreadPool* pool = QThreadPool::globalInstance();
    if (pool == nullptr || pool->contains(QThread::currentThread())) {
        work();
        return;
    }
    // The start goes through the pool's queue, which ThreadSanitizer cannot see into, so it
    // is marked (HandedOffCall); the end is a standard mutex rather than a Qt semaphore, so
    // the sanitizer sees it. The end is signalled under the lock: the caller cannot return,
    // and free what the work used, before the pool thread lets go.
    std::mutex doneMutex;
    std::condition_variable doneSignal;
    bool finished = false;
    std::exception_ptr failure;
    pool->start(std::function<void()>(HandedOffCall([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard lock(doneMutex);
        finished = true;
        doneSignal.notify_one();
    })));
    std::unique_lock lock(doneMutex);
    doneSignal.wait(lock, [&] { return finished; });
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace tarveny
