#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace tarveny {

// The one worker thread of a sound thread object: it waits for a session, runs it, and
// waits again, from construction until destruction (which joins it).
class SoundWorker {
public:
    SoundWorker();
    ~SoundWorker();
    SoundWorker(const SoundWorker&) = delete;
    SoundWorker& operator=(const SoundWorker&) = delete;

    // Hands the session to the worker; the caller has waited for the previous one.
    void Begin(std::function<void()> session);
    // Returns once no session runs; at once when called on the worker itself.
    void WaitUntilIdle();
    bool IsWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    void Run(std::stop_token stop);

    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::function<void()> session_;
    bool busy_ = false;
    std::jthread thread_;  // last: it starts once the fields above exist
};

}  // namespace tarveny
