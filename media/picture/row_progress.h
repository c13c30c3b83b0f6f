#pragma once

#include <cstdint>
#include <string>

#include "platform/progress_callback.h"

namespace tarveny {

class Picture;

// The per-row progress of a picture operation: before each output row, ReportProgress with
// the picture's progress text and row / rowCount; its answer decides whether the operation
// goes on. A caller's callback, when given, then receives row / callbackRows and its own
// text; the operations ignore its answer.
class RowProgress {
  public:
    RowProgress(const Picture& picture, int32_t rowCount);

    // Also reports to the callback (when it is set), with fractions over callbackRows
    // (0 when that is below 1).
    RowProgress& AlsoTo(const ProgressCallback& callback, std::string text, int32_t callbackRows);

    bool BeforeRow(int32_t row) const;
    bool operator()(int32_t row) const { return BeforeRow(row); }

  private:
    std::string text_;
    int32_t rowCount_;
    const ProgressCallback* callback_ = nullptr;
    std::string callbackText_;
    int32_t callbackRows_ = 0;
};

}  // namespace tarveny
