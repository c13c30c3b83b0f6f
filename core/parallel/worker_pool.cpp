#include "core/parallel/worker_pool.h"

#include <atomic>
#include <system_error>

#include "platform/crash_handler.h"

namespace tarveny {

struct WorkerPool::Job {
    const std::function<void(int32_t)>* task;
    int32_t count;
    std::atomic<int32_t> next{0};
    std::atomic<int32_t> done{0};
    std::mutex mutex;
    std::condition_variable finished;

    // Claims and runs tasks until none is left. A worker that finds a job already taken
    // apart claims nothing, so the task (the caller's) is never touched after Run returns.
    void Work() {
        for (int32_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
            (*task)(i);
            if (done.fetch_add(1) + 1 == count) {
                const std::lock_guard lock(mutex);
                finished.notify_all();
            }
        }
    }
};

WorkerPool& WorkerPool::Instance() {
    static WorkerPool pool;
    return pool;
}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

void WorkerPool::Run(int32_t count, int32_t threads, const std::function<void(int32_t)>& task) {
    if (count < 1) {
        return;
    }
    auto job = std::make_shared<Job>();
    job->task = &task;
    job->count = count;
    const auto helpers = static_cast<std::size_t>(std::max(0, std::min(threads, count) - 1));
    if (helpers > 0) {
        const std::lock_guard lock(mutex_);
        EnsureWorkers(helpers);
        for (std::size_t i = 0; i < helpers; ++i) {
            queue_.push_back(job);
        }
    }
    wake_.notify_all();
    job->Work();
    std::unique_lock lock(job->mutex);
    job->finished.wait(lock, [&] { return job->done.load() == count; });
}

void WorkerPool::EnsureWorkers(std::size_t count) {
    try {
        while (workers_.size() < count) {
            workers_.emplace_back([this] { WorkerLoop(); });
        }
    } catch (const std::system_error&) {
        // Fewer threads than asked: the caller and the workers there are do the tasks.
    }
}

void WorkerPool::WorkerLoop() {
    CrashHandler::PrepareThread();
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) {
                return;
            }
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        job->Work();
    }
}

}  // namespace tarveny
