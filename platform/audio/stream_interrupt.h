#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace tarveny {

// The interrupt flag of the stand-in streams: a wait that Interrupt, from any thread,
// ends at once, and stays ended.
class StreamInterrupt {
public:
    void Interrupt();
    bool IsInterrupted() const;
    // Waits for the duration; false when interrupted first (or before).
    bool WaitFor(std::chrono::steady_clock::duration duration);
    // Waits until interrupted.
    void WaitForInterrupt();

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool interrupted_ = false;
};

}  // namespace tarveny
