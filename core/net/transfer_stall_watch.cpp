/*
 * Compares the byte total of each poll with the last one and measures the time since it changed.
 */
#include "core/net/transfer_stall_watch.h"

namespace tarveny {

TransferStallWatch::TransferStallWatch(std::chrono::milliseconds limit)
    : limit_(limit), lastProgress_(std::chrono::steady_clock::now()) {}

bool TransferStallWatch::Stalled(int64_t bytesMoved) {
    const auto now = std::chrono::steady_clock::now();
    if (bytesMoved != bytesMoved_) {
        bytesMoved_ = bytesMoved;
        lastProgress_ = now;
    } else if (now - lastProgress_ >= limit_) {
        // Latched: bytes that move later refresh the clock but do not clear the flag.
        stalled_ = true;
    }
    return stalled_;
}

void TransferStallWatch::Restart() { lastProgress_ = std::chrono::steady_clock::now(); }

}  // namespace tarveny
