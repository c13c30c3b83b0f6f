/*
 * Turns a count of steps into shares for the callback and remembers its request to stop, after
 * which neither Step nor Finish calls it again.
 */
#include "authoring/packing/batch_progress.h"

#include <utility>

namespace tarveny {

BatchProgress::BatchProgress(ProgressCallback callback, std::size_t stepCount)
    : callback_(std::move(callback)), stepCount_(stepCount) {}

bool BatchProgress::Step(const std::string& text) {
    if (cancelled_) {
        return false;
    }
    // With 4 steps the shares are 0, 0.25, 0.5 and 0.75.
    const double fraction = stepCount_ == 0 ? 0.0 : static_cast<double>(done_) / static_cast<double>(stepCount_);
    ++done_;
    if (callback_ && !callback_(fraction, text)) {
        cancelled_ = true;
    }
    return !cancelled_;
}

void BatchProgress::Finish(const std::string& text) {
    if (callback_ && !cancelled_) {
        callback_(1.0, text);
    }
}

}  // namespace tarveny
