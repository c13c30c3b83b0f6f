/*
 * Keeps a one-way flag under a mutex and wakes its waiters through a condition variable.
 */
#include "platform/audio/stream_interrupt.h"

namespace tarveny {

void StreamInterrupt::Interrupt() {
    {
        // Without the lock, a waiter could miss the change between testing the flag and sleeping.
        std::lock_guard lock(mutex_);
        interrupted_ = true;
    }
    changed_.notify_all();
}

bool StreamInterrupt::IsInterrupted() const {
    std::lock_guard lock(mutex_);
    return interrupted_;
}

bool StreamInterrupt::WaitFor(std::chrono::steady_clock::duration duration) {
    std::unique_lock lock(mutex_);
    // wait_for returns the flag, hence the negation.
    return !changed_.wait_for(lock, duration, [this] { return interrupted_; });
}

void StreamInterrupt::WaitForInterrupt() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return interrupted_; });
}

}  // namespace tarveny
