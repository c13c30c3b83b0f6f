#pragma once

#include <chrono>
#include <cstdint>

namespace tarveny {

// The overall time limit of one transfer. A stall limit alone lets a server that sends a
// byte now and then hold a request for hours; this one ends it however steadily its bytes
// come. The limit is the floor, or the transfer's size at the lowest rate allowed when that
// is longer: the size is the largest of the body the server announced, the upload, and the
// size the caller expected, but never more than the most the caller takes (an announcement
// from the network cannot buy itself hours). Counted on the monotonic clock from
// construction.
class TransferDeadline {
public:
    using Clock = std::chrono::steady_clock;

    // A zero floor sets no limit; a zero rate leaves the floor alone; a zero largest size
    // takes any size.
    TransferDeadline(std::chrono::milliseconds floor, int64_t minimumBytesPerSecond,
                     int64_t expectedBytes, int64_t largestBytes,
                     Clock::time_point start = Clock::now());

    // The limit for a transfer of that many bytes.
    std::chrono::milliseconds Limit(int64_t bytes) const;
    // True once the transfer has run past its limit at `now`, with the sizes known so far
    // (0 for unknown); it then stays true.
    bool Passed(Clock::time_point now, int64_t announcedBody, int64_t uploadBytes);
    bool HasPassed() const { return passed_; }

private:
    std::chrono::milliseconds floor_;
    int64_t minimumBytesPerSecond_;
    int64_t expectedBytes_;
    int64_t largestBytes_;
    Clock::time_point start_;
    bool passed_ = false;
};

}  // namespace tarveny
