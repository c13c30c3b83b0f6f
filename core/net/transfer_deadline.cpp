/*
 * Turns a transfer's known sizes into a time allowance and reports, at each poll, whether the time
 * since its start exceeds it; once exceeded, the answer is latched.
 */
#include "core/net/transfer_deadline.h"

#include <algorithm>
#include <limits>

namespace tarveny {

TransferDeadline::TransferDeadline(std::chrono::milliseconds floor, int64_t minimumBytesPerSecond,
                                   int64_t expectedBytes, int64_t largestBytes,
                                   Clock::time_point start)
    : floor_(floor),
      minimumBytesPerSecond_(minimumBytesPerSecond),
      expectedBytes_(expectedBytes),
      largestBytes_(largestBytes),
      start_(start) {}

std::chrono::milliseconds TransferDeadline::Limit(int64_t bytes) const {
    if (minimumBytesPerSecond_ <= 0 || bytes <= 0) {
        return floor_;
    }
    // Sizes come from the network: a huge announcement must not overflow the milliseconds.
    constexpr int64_t kLargest = std::numeric_limits<int64_t>::max() / 1000;
    // With a floor of 30 s and a rate of 50000 bytes a second, 6000000 bytes give 120000 ms, which
    // beats the floor.
    const int64_t milliseconds = std::min(bytes, kLargest) * 1000 / minimumBytesPerSecond_;
    return std::max(floor_, std::chrono::milliseconds(milliseconds));
}

bool TransferDeadline::Passed(Clock::time_point now, int64_t announcedBody, int64_t uploadBytes) {
    if (passed_ || floor_.count() <= 0) {
        return passed_;
    }
    int64_t bytes = std::max({announcedBody, uploadBytes, expectedBytes_});
    if (largestBytes_ > 0) {
        // The cap is raised to the upload's size, so a small largest body does not shorten the
        // time an upload needs.
        bytes = std::min(bytes, std::max(largestBytes_, uploadBytes));
    }
    passed_ = now - start_ > Limit(bytes);
    return passed_;
}

}  // namespace tarveny
