/*
 * Runs a device session's work on a thread and bounds the wait for its end. Start and the
 * destructor both go through Join, so an earlier thread is always joined or detached before its
 * handle is reused or destroyed. The work's end is signalled through a Finish made anew for each
 * session.
 */
#include "media/device_thread.h"

#include <condition_variable>
#include <utility>

namespace tarveny {

// Shared with the thread, which may outlive the owner.
struct DeviceThread::Finish {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
};

DeviceThread::~DeviceThread() {
    // A zero bound checks once whether the work is done.
    Join(std::chrono::milliseconds(0));
}

void DeviceThread::Start(std::function<void()> work, std::chrono::milliseconds bound) {
    Join(bound);
    finish_ = std::make_shared<Finish>();
    // The thread holds its own reference to Finish, which keeps the mutex valid after a detach.
    thread_ = std::thread([finish = finish_, work = std::move(work)] {
        work();
        std::lock_guard lock(finish->mutex);
        finish->done = true;
        finish->ended.notify_all();
    });
}

bool DeviceThread::Join(std::chrono::milliseconds bound) {
    if (!thread_.joinable()) {
        return true;
    }
    // A thread cannot join itself.
    if (IsCurrent()) {
        thread_.detach();
        return true;
    }
    bool done = false;
    {
        std::unique_lock lock(finish_->mutex);
        done = finish_->ended.wait_for(lock, bound, [this] { return finish_->done; });
    }
    // A finished thread has only its last lines to run: joining it is immediate.
    if (done) {
        thread_.join();
    } else {
        thread_.detach();
    }
    finish_.reset();
    return done;
}

bool DeviceThread::Stop(DeviceSession& session, const std::function<void()>& interruptDevice,
                        std::chrono::milliseconds bound) {
    // Cleared before the interrupt, so work woken by it already sees the flag down.
    session.running = false;
    if (session.thread.load() == std::this_thread::get_id()) {
        return false;
    }
    interruptDevice();
    if (!Join(bound)) {
        std::lock_guard lock(session.callbackMutex);
        session.callbacksAllowed = false;
    }
    return true;
}

}  // namespace tarveny
