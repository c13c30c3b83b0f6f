/*
 * Turns a row number into progress fractions and passes them first to ReportProgress, then to an
 * optional callback. A refusal from ReportProgress ends the report at once, so the callback does
 * not hear of that row.
 */
#include "media/picture/row_progress.h"

#include <utility>

#include "core/picture/picture.h"
#include "core/progress_hooks.h"

namespace tarveny {
namespace {

// The fraction as the operations compute it, in single precision.
double RowFraction(int32_t row, int32_t rows) {
    return rows < 1 ? 0.0 : static_cast<double>(static_cast<float>(row) / static_cast<float>(rows));
}

}  // namespace

RowProgress::RowProgress(const Picture& picture, int32_t rowCount)
    : text_(picture.GetProgressText()), rowCount_(rowCount) {}

RowProgress& RowProgress::AlsoTo(const ProgressCallback& callback, std::string text,
                                 int32_t callbackRows) {
    // Only the address is kept, so the caller's callback must outlive this object; an empty one
    // leaves no second report.
    callback_ = callback ? &callback : nullptr;
    callbackText_ = std::move(text);
    callbackRows_ = callbackRows;
    return *this;
}

bool RowProgress::BeforeRow(int32_t row) const {
    if (!ReportProgress(text_, RowFraction(row, rowCount_))) {
        return false;
    }
    if (callback_ != nullptr) {
        (*callback_)(RowFraction(row, callbackRows_), callbackText_);
    }
    return true;
}

}  // namespace tarveny
