#include "media/sound_worker.h"

namespace tarveny {

// The session is handed over under the mutex and the worker checks for it before it
// waits, so a Begin right after construction is never missed.
SoundWorker::SoundWorker() : thread_([this](std::stop_token stop) { Run(stop); }) {}

SoundWorker::~SoundWorker() {
    thread_.request_stop();
    changed_.notify_all();
}

void SoundWorker::Begin(std::function<void()> session) {
    {
        std::lock_guard lock(mutex_);
        session_ = std::move(session);
        busy_ = true;
    }
    changed_.notify_all();
}

void SoundWorker::WaitUntilIdle() {
    if (IsWorkerThread()) {
        return;
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
}

void SoundWorker::Run(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (changed_.wait(lock, stop, [this] { return static_cast<bool>(session_); })) {
        std::function<void()> session = std::move(session_);
        session_ = nullptr;
        lock.unlock();
        session();
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

}  // namespace tarveny
