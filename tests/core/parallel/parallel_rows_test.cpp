/*
 * Checks that work on picture rows is split into bands across threads without losing, repeating or
 * reordering rows. Run takes a hook called for each row in turn, which may refuse the row, and a
 * function that computes a range of rows. The band arithmetic is tested on its own, and a last
 * test loads the shared worker pool with nested jobs from several threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "core/parallel/parallel_rows.h"
#include "core/parallel/worker_pool.h"

namespace tarveny {
namespace {

// The thread count and pixel threshold are static and outlive a test. SetUp drops the threshold to
// 0 so that even tiny runs are split, and TearDown resets both for the tests that follow.
class ParallelRowsTest : public ::testing::Test {
  protected:
    void SetUp() override { ParallelRows::SetMinimumPixels(0); }
    void TearDown() override {
        ParallelRows::SetThreadCount(0);
        ParallelRows::SetMinimumPixels(-1);
    }
};

TEST_F(ParallelRowsTest, HooksRunInOrderOnTheCallerAndEveryRowOnce) {
    for (const int32_t threads : {1, 2, 5, 8}) {
        ParallelRows::SetThreadCount(threads);
        // A plain vector is enough because the hooks run on the calling thread alone; the counters
        // are atomic because bands may run on other threads.
        std::vector<int32_t> hooked;
        std::vector<std::atomic<int32_t>> computed(97);
        const std::thread::id caller = std::this_thread::get_id();
        ASSERT_TRUE(ParallelRows::Run(
            97, 97 * 10,
            [&](int32_t row) {
                EXPECT_EQ(std::this_thread::get_id(), caller);
                hooked.push_back(row);
                return true;
            },
            [&](int32_t first, int32_t end) {
                for (int32_t row = first; row < end; ++row) {
                    ++computed[static_cast<std::size_t>(row)];
                }
            }));
        for (int32_t row = 0; row < 97; ++row) {
            EXPECT_EQ(hooked[static_cast<std::size_t>(row)], row);
            EXPECT_EQ(computed[static_cast<std::size_t>(row)].load(), 1) << threads << " " << row;
        }
    }
}

TEST_F(ParallelRowsTest, ARefusedRowLeavesItAndTheRowsAfterIt) {
    ParallelRows::SetThreadCount(4);
    std::vector<std::atomic<int32_t>> computed(50);
    // The hook refuses row 20. Run then returns false, yet rows 0 to 19 must still be computed
    // once each, and rows 20 to 49 not at all.
    EXPECT_FALSE(ParallelRows::Run(
        50, 5000, [](int32_t row) { return row < 20; },
        [&](int32_t first, int32_t end) {
            for (int32_t row = first; row < end; ++row) {
                ++computed[static_cast<std::size_t>(row)];
            }
        }));
    for (int32_t row = 0; row < 50; ++row) {
        EXPECT_EQ(computed[static_cast<std::size_t>(row)].load(), row < 20 ? 1 : 0) << row;
    }
}

TEST_F(ParallelRowsTest, SmallWorkStaysWithTheCaller) {
    ParallelRows::SetThreadCount(8);
    // A negative value brings back the built-in threshold: 22500 pixels stay in one band, while
    // 360000 are split among 8 threads. With 3 rows there are just 3 bands, as a band needs at
    // least one row.
    ParallelRows::SetMinimumPixels(-1);
    EXPECT_EQ(ParallelRows::BandCount(150, 150 * 150), 1);
    EXPECT_EQ(ParallelRows::BandCount(600, 600 * 600), 8);
    EXPECT_EQ(ParallelRows::BandCount(3, 600 * 600), 3);
    ParallelRows::SetThreadCount(99);
    EXPECT_EQ(ParallelRows::GetThreadCount(), ParallelRows::kMaxThreads);
}

TEST_F(ParallelRowsTest, BandsSplitTheRowsWithoutGaps) {
    for (const int32_t bands : {1, 3, 7}) {
        EXPECT_EQ(ParallelRows::BandStart(0, bands, 100), 0);
        // A band ends where the next one starts, so the index equal to the band count is valid and
        // must give the row total.
        EXPECT_EQ(ParallelRows::BandStart(bands, bands, 100), 100);
        for (int32_t band = 0; band < bands; ++band) {
            EXPECT_LE(ParallelRows::BandStart(band, bands, 100), ParallelRows::BandStart(band + 1, bands, 100));
        }
    }
}

TEST(WorkerPoolTest, JobsFromSeveralCallersAndFromWorkersAllEnd) {
    std::atomic<int32_t> done{0};
    std::vector<std::thread> callers;
    for (int32_t c = 0; c < 4; ++c) {
        callers.emplace_back([&] {
            WorkerPool::Instance().Run(6, 4, [&](int32_t) {
                // A task that itself splits work, as an effect inside a band would.
                WorkerPool::Instance().Run(3, 4, [&](int32_t) { ++done; });
            });
        });
    }
    for (std::thread& caller : callers) {
        caller.join();
    }
    EXPECT_EQ(done.load(), 4 * 6 * 3);
}

}  // namespace
}  // namespace tarveny
