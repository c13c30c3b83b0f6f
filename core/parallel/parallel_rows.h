#pragma once

#include <cstdint>
#include <functional>

namespace tarveny {

// Splits the rows of pixel work into bands over the worker pool. Operations whose rows do
// not depend on each other give the same bytes however many bands there are; values that
// accumulate row by row are replayed from row 0 in each band.
class ParallelRows {
  public:
    static constexpr int32_t kMaxThreads = 8;
    // Below this many pixels (the 150 × 150 preview among them) the caller works alone.
    static constexpr int64_t kDefaultMinimumPixels = 256 * 1024;

    // Process-wide settings, for tests and the benchmark: the thread count (1 ..
    // kMaxThreads; 0 restores the default, the processors this process may run on up to
    // kMaxThreads) and the pixel count from which work is split (negative restores the
    // default).
    static void SetThreadCount(int32_t threads);
    static int32_t GetThreadCount();
    static void SetMinimumPixels(int64_t pixels);
    static int64_t GetMinimumPixels();

    // Bands for work of `pixels` pixels over `rows` rows: 1 below the minimum, else the
    // thread count (at most one band a row).
    static int32_t BandCount(int32_t rows, int64_t pixels);
    // The first row of a band; band `bands` gives `rows`.
    static int32_t BandStart(int32_t band, int32_t bands, int32_t rows);
    // Runs work(0 .. bands − 1) on the pool and the calling thread.
    static void RunBands(int32_t bands, const std::function<void(int32_t band)>& work);

    // Rows 0 .. rows − 1: first beforeRow(y) for each row in order on the calling thread
    // (a progress hook; false stops at that row), then computeRows(first, end) for the bands
    // of the rows before the stop, on any thread. False when stopped: rows from the stop
    // on are not computed.
    static bool Run(int32_t rows, int64_t pixels, const std::function<bool(int32_t row)>& beforeRow,
                    const std::function<void(int32_t first, int32_t end)>& computeRows);
};

}  // namespace tarveny
