/*
 * Decides how many bands a run of rows is worth and where each begins, then hands them to the
 * worker pool. Run fixes the band count once and derives both ends of each band from it, so
 * neighbouring bands meet without gap or overlap. The two settings are atomics shared by the whole
 * process.
 */
#include "core/parallel/parallel_rows.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "core/parallel/worker_pool.h"

namespace tarveny {
namespace {

std::atomic<int32_t> threadSetting{0};
std::atomic<int64_t> minimumPixelsSetting{ParallelRows::kDefaultMinimumPixels};

// The processors this process may run on (its affinity, as taskset or a container sets
// it), read once: more bands than those only take turns on them.
int32_t DefaultThreadCount() {
    static const int32_t processors = [] {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0) {
            return static_cast<int32_t>(CPU_COUNT(&allowed));
        }
        // hardware_concurrency may return 0 when the number is unknown; the clamp below turns that
        // into 1.
        return static_cast<int32_t>(std::thread::hardware_concurrency());
    }();
    return std::clamp(processors, 1, ParallelRows::kMaxThreads);
}

}  // namespace

void ParallelRows::SetThreadCount(int32_t threads) {
    // A negative count also becomes 0, which selects the default.
    threadSetting = std::clamp(threads, 0, kMaxThreads);
}

int32_t ParallelRows::GetThreadCount() {
    const int32_t threads = threadSetting;
    return threads > 0 ? threads : DefaultThreadCount();
}

void ParallelRows::SetMinimumPixels(int64_t pixels) {
    minimumPixelsSetting = pixels < 0 ? kDefaultMinimumPixels : pixels;
}

int64_t ParallelRows::GetMinimumPixels() {
    return minimumPixelsSetting;
}

int32_t ParallelRows::BandCount(int32_t rows, int64_t pixels) {
    if (rows < 2 || pixels < GetMinimumPixels()) {
        return 1;
    }
    return std::min(GetThreadCount(), rows);
}

int32_t ParallelRows::BandStart(int32_t band, int32_t bands, int32_t rows) {
    // Rounding down spreads the remainder: 10 rows in 4 bands start at 0, 2, 5 and 7, and band 4
    // gives 10. The product is formed in 64 bits because rows times band can exceed 32.
    return static_cast<int32_t>(int64_t{rows} * band / bands);
}

void ParallelRows::RunBands(int32_t bands, const std::function<void(int32_t band)>& work) {
    if (bands == 1) {
        work(0);
        return;
    }
    WorkerPool::Instance().Run(bands, GetThreadCount(), work);
}

bool ParallelRows::Run(int32_t rows, int64_t pixels, const std::function<bool(int32_t row)>& beforeRow,
                       const std::function<void(int32_t first, int32_t end)>& computeRows) {
    int32_t stop = 0;
    // The hook runs for the rows before any of them is computed, so a stop at row 30 of 100 still
    // computes rows 0 to 29.
    while (stop < rows && beforeRow(stop)) {
        ++stop;
    }
    if (stop > 0) {
        const int32_t bands = BandCount(stop, pixels);
        RunBands(bands, [&](int32_t band) {
            computeRows(BandStart(band, bands, stop), BandStart(band + 1, bands, stop));
        });
    }
    return stop == rows;
}

}  // namespace tarveny
