#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace tarveny {

// The thread of one session of a sound device. A device may block without end (a muted or
// suspended source delivers nothing, a stuck server takes nothing), so its owner waits for
// the thread only within a bound: a thread still running then is let go and ends by itself
// when the device returns. The work must therefore own (or share) everything it touches.
// What the owner and the thread of one device session share: whether it is to go on, which
// thread runs it, and the gate of the owner's callback.
struct DeviceSession {
    std::atomic<bool> running{true};
    std::atomic<std::thread::id> thread;
    // Held by the thread while it runs the owner's callback; cleared under it by an owner
    // that gave up waiting, after which the callback is never called again.
    std::mutex callbackMutex;
    bool callbacksAllowed = true;
};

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
    // Ends the session: its flag goes down and, unless called on its own thread (from the
    // callback), the device is interrupted and the thread joined within the bound; a thread
    // that does not end in time is let go with its callbacks shut off. False when called on
    // the session's thread (the session ends after the callback returns).
    bool Stop(DeviceSession& session, const std::function<void()>& interruptDevice,
              std::chrono::milliseconds bound);
    // The caller runs on the thread of the current session.
    bool IsCurrent() const { return thread_.joinable() && thread_.get_id() == std::this_thread::get_id(); }

private:
    struct Finish;
    std::shared_ptr<Finish> finish_;
    std::thread thread_;
};

// Stops an owner's current session (`current`, guarded by `mutex`, with a `stream` to
// interrupt) through its thread; the owner lets go of the session unless this runs on the
// session's own thread.
template <typename Session>
void StopCurrentSession(DeviceThread& thread, std::mutex& mutex,
                        std::shared_ptr<Session>& current, std::chrono::milliseconds bound) {
    std::shared_ptr<Session> session;
    {
        std::lock_guard lock(mutex);
        session = current;
    }
    if (!session || !thread.Stop(*session, [&session] { session->stream->Interrupt(); }, bound)) {
        return;
    }
    std::lock_guard lock(mutex);
    if (current == session) {
        current.reset();
    }
}

}  // namespace tarveny
