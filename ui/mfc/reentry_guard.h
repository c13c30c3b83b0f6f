#pragma once

namespace tarveny {

// Drops a timer tick that arrives while an earlier one is still being handled (inside a
// modal message box that the step opened): the first guard on a flag enters, a nested one
// does not, and the flag is cleared when the entering guard goes.
class ReentryGuard {
public:
    explicit ReentryGuard(bool& busy) : busy_(busy), entered_(!busy) { busy_ = true; }
    ~ReentryGuard() {
        if (entered_) {
            busy_ = false;
        }
    }
    ReentryGuard(const ReentryGuard&) = delete;
    ReentryGuard& operator=(const ReentryGuard&) = delete;

    bool Entered() const { return entered_; }

private:
    bool& busy_;
    bool entered_;
};

}  // namespace tarveny
