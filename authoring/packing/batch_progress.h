#pragma once

#include <cstddef>
#include <string>

#include "platform/progress_callback.h"

namespace tarveny {

// The progress of a batch of a known number of steps (one per file): each Step reports
// the share done so far with its text and tells whether the run may go on.
class BatchProgress {
public:
    BatchProgress(ProgressCallback callback, std::size_t stepCount);

    // Reports the step about to start; false once the callback asked to stop.
    bool Step(const std::string& text);
    // Reports the whole batch as done.
    void Finish(const std::string& text);
    bool Cancelled() const { return cancelled_; }

private:
    ProgressCallback callback_;
    std::size_t stepCount_;
    std::size_t done_ = 0;
    bool cancelled_ = false;
};

}  // namespace tarveny
