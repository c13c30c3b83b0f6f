#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace tarveny {

// The thread of one session of a sound device. A device may block without end (a muted or
// suspended source delivers nothing, a stuck server takes nothing), so its owner waits for
// the thread only within a bound: a thread still running then is let go and ends by itself
// when the device returns. The work must therefore own (or share) everything it touches.
class DeviceThread {
public:
    DeviceThread() = default;
    // Joins within the bound of a Join; a thread still running is let go.
    ~DeviceThread();
    DeviceThread(const DeviceThread&) = delete;
    DeviceThread& operator=(const DeviceThread&) = delete;

    // Runs the work on a new thread; a thread of an earlier session is joined (or let go)
    // first within the bound.
    void Start(std::function<void()> work, std::chrono::milliseconds bound);
    // Waits at most the bound for the thread to end. True when no thread runs any more (it
    // was joined); false when it still ran and was let go. At once true when called on the
    // thread itself, which is then let go.
    bool Join(std::chrono::milliseconds bound);
    // The caller runs on the thread of the current session.
    bool IsCurrent() const { return thread_.joinable() && thread_.get_id() == std::this_thread::get_id(); }

private:
    struct Finish;
    std::shared_ptr<Finish> finish_;
    std::thread thread_;
};

}  // namespace tarveny
