#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/controls/theme.h"
#include "ui/mfc/cwnd.h"

namespace tarveny {

// What the progress bar paints, computed without a window.
struct ProgressBarLook {
    // Bands of the gradient from the left, then the background to the right edge; empty
    // when only the background shows.
    std::vector<GradientBand> bands;
    // Where the background starts after the bands (the width when the bar is full).
    int32_t backgroundLeft = 0;
    // The caption and percentage; empty when only the background shows.
    std::string text;
    // "Completed in " and the remaining time; empty without timing or progress.
    std::string estimate;
};

struct ProgressBarState {
    int32_t lower = 0;
    int32_t upper = 100;
    int32_t position = 0;
    std::string caption;
    bool timing = false;
    // Milliseconds since timing began.
    int64_t elapsedMilliseconds = 0;
    uint32_t startColor = 0xC8C6C1;
    uint32_t endColor = 0xFFFFFF;
};
ProgressBarLook ComputeProgressBarLook(const ProgressBarState& state, int32_t width);

// The hand-painted progress bar: a gradient that shows the bands up to the position, the
// caption with the percentage, and with timing an estimate of the remaining time. The
// clock (milliseconds) is the steady clock unless a test gives its own.
class CProgressBar : public CWnd {
public:
    using Clock = std::function<int64_t()>;

    explicit CProgressBar(QWidget* parent = nullptr, Clock clock = {});

    void SetCaption(const std::string& caption);
    // Also sets the position to the lower bound.
    void SetRange(int32_t lower, int32_t upper);
    void SetPos(int32_t position);
    void SetStep(int32_t step) { step_ = step; }
    void StepIt();
    // Switches the remaining-time estimate on or off; on restarts its clock.
    void SetTiming(bool on);
    void SetBackgroundColor(uint32_t color);

    int32_t GetLower() const { return state_.lower; }
    int32_t GetUpper() const { return state_.upper; }
    int32_t GetPos() const { return state_.position; }
    const std::string& GetCaption() const { return state_.caption; }
    bool IsTiming() const { return state_.timing; }
    ProgressBarLook CurrentLook() const;

protected:
    void OnPaint(CDC& dc) override;

private:
    Clock clock_;
    ProgressBarState state_;
    int32_t step_ = 10;
    int64_t startMilliseconds_ = 0;
    uint32_t backgroundColor_ = 0xFBF8F3;
};

}  // namespace tarveny
