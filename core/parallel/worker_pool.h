#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tarveny {

// The process's few worker threads for splitting pixel work. A job's tasks are claimed one
// at a time by the calling thread and by the workers that are free, so a job always ends,
// even when every worker is busy with another caller's job (or the caller is a worker).
class WorkerPool {
  public:
    // The pool, made with its first use; its workers are joined at exit.
    static WorkerPool& Instance();

    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Runs task(0 .. count − 1), each once, on the calling thread and up to threads − 1
    // workers; returns when all have run. The task must not throw.
    void Run(int32_t count, int32_t threads, const std::function<void(int32_t)>& task);

  private:
    struct Job;

    WorkerPool() = default;
    void EnsureWorkers(std::size_t count);
    void WorkerLoop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Job>> queue_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

}  // namespace tarveny
