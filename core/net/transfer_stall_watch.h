#pragma once

#include <chrono>
#include <cstdint>

namespace tarveny {

// Ends a transfer that moved no byte for a set time. The network library's own low-speed
// check averages over several seconds, so a transfer that stalls after some data would run
// on for seconds past its limit; this one counts from the last byte moved, on the
// monotonic clock. The clock starts at construction and again after each pause of ours.
class TransferStallWatch {
public:
    explicit TransferStallWatch(std::chrono::milliseconds limit);

    // Called from the library's progress callback with the bytes moved so far in both
    // directions; true when the transfer has stalled and is to be ended.
    bool Stalled(int64_t bytesMoved);
    // Starts the clock again, after the transfer was paused on purpose.
    void Restart();
    bool HasStalled() const { return stalled_; }

private:
    std::chrono::milliseconds limit_;
    std::chrono::steady_clock::time_point lastProgress_;
    int64_t bytesMoved_ = 0;
    bool stalled_ = false;
};

}  // namespace tarveny
