#include "core/net/transfer_deadline.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace tarveny {
namespace {

using std::chrono::milliseconds;
using Clock = TransferDeadline::Clock;

TEST(TransferDeadlineTest, TheLimitIsTheFloorOrTheSizeAtTheLowestRate) {
    const Clock::time_point start{};
    const struct {
        milliseconds floor;
        int64_t rate;
        int64_t expected;
        int64_t largest;
        int64_t announced;
        int64_t upload;
        milliseconds limit;
    } cases[] = {
        // A protocol reply: two minutes; an upload that needs longer at 4 KB a second.
        {milliseconds(120000), 4096, 0, 50000, 0, 0, milliseconds(120000)},
        {milliseconds(120000), 4096, 0, 50000, 40000, 0, milliseconds(120000)},
        {milliseconds(120000), 4096, 0, 50000, 0, 4096 * 300, milliseconds(300000)},
        // A download: its announced size, or the size the caller expected.
        {milliseconds(300000), 4096, 0, 0, 4096 * 1000, 0, milliseconds(1000000)},
        {milliseconds(300000), 4096, 4096 * 600, 0, 0, 0, milliseconds(600000)},
        // An announcement past what the caller takes buys nothing, nor does a huge one.
        {milliseconds(300000), 4096, 0, 4096 * 100, std::numeric_limits<int64_t>::max(), 0,
         milliseconds(300000)},
        // Without a rate the floor stands alone.
        {milliseconds(1000), 0, 0, 0, 1 << 30, 0, milliseconds(1000)},
    };
    for (const auto& c : cases) {
        TransferDeadline deadline(c.floor, c.rate, c.expected, c.largest, start);
        EXPECT_FALSE(deadline.Passed(start + c.limit, c.announced, c.upload)) << c.limit.count();
        EXPECT_FALSE(deadline.HasPassed());
        EXPECT_TRUE(deadline.Passed(start + c.limit + milliseconds(1), c.announced, c.upload))
            << c.limit.count();
        EXPECT_TRUE(deadline.Passed(start, c.announced, c.upload)) << "it stays passed";
    }
}

TEST(TransferDeadlineTest, AZeroFloorSetsNoLimit) {
    const Clock::time_point start{};
    TransferDeadline deadline(milliseconds(0), 4096, 0, 0, start);
    EXPECT_FALSE(deadline.Passed(start + std::chrono::hours(24 * 365), 0, 0));
}

}  // namespace
}  // namespace tarveny
