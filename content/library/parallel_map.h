#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tarveny {

// Makes one result per item on two workers. The songs take most of the generator's time;
// two workers halve it on any machine (the build runs beside other jobs, so no more).
// Results come back in the items' order, so the output does not depend on which worker
// finished first. The first exception a worker meets is thrown again once both stopped.
template <typename Result, typename Item>
std::vector<Result> MapInParallel(const std::vector<Item>& items, const std::function<Result(const Item&)>& make) {
    constexpr int kWorkers = 2;
    std::vector<Result> results(items.size());
    std::atomic<std::size_t> next{0};
    std::mutex failureLock;
    std::exception_ptr failure;
    const auto work = [&] {
        try {
            for (std::size_t i = next++; i < items.size(); i = next++) {
                results[i] = make(items[i]);
            }
        } catch (...) {
            const std::scoped_lock lock(failureLock);
            if (!failure) {
                failure = std::current_exception();
            }
            next = items.size();
        }
    };
    {
        std::vector<std::jthread> workers;
        for (int worker = 1; worker < kWorkers; ++worker) {
            workers.emplace_back(work);
        }
        work();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    return results;
}

}  // namespace tarveny
