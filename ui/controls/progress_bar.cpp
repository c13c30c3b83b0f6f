/*
 * Turns a position and the elapsed time into gradient bands, a percentage and an estimate, and
 * paints them. The setters only change state_ or the clock's start; CurrentLook adds the elapsed
 * time to a copy of the state and passes it to ComputeProgressBarLook, which needs no window.
 * OnPaint then draws that result, first the bands and background through a memory buffer, then the
 * texts.
 */
#include "ui/controls/progress_bar.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/text/time_text.h"
#include "platform/drawing/cmem_dc.h"
#include "platform/drawing/text_format.h"

namespace tarveny {
namespace {

constexpr uint32_t kEstimateColor = 0x640064;
constexpr int32_t kEstimateRightInset = 10;

int32_t Channel(uint32_t color, int shift) {
    return static_cast<int32_t>((color >> shift) & 0xFF);
}

int64_t SteadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::vector<GradientBand> ProgressBands(const ProgressBarState& state, int32_t width,
                                        double filledWidth, int32_t& backgroundLeft) {
    std::vector<GradientBand> bands;
    // One band for each step of the channel that changes most, so neighbouring bands differ by at
    // most 1 in a channel. The default colours differ by 62, 57 and 55, which gives 62 bands, each
    // 5 pixels wide on a 310-pixel bar.
    const int32_t steps = std::max({std::abs(Channel(state.endColor, 0) - Channel(state.startColor, 0)),
                                    std::abs(Channel(state.endColor, 8) - Channel(state.startColor, 8)),
                                    std::abs(Channel(state.endColor, 16) - Channel(state.startColor, 16))});
    backgroundLeft = 0;
    // Equal colours would divide by zero below; without bands the background covers the whole bar.
    if (steps == 0) {
        return bands;
    }
    const double bandWidth = static_cast<double>(width) / steps;
    for (int32_t k = 0; k < steps; ++k) {
        const int32_t left = static_cast<int32_t>(k * bandWidth);
        const int32_t right = static_cast<int32_t>((k + 1) * bandWidth);
        uint32_t color = 0;
        for (int shift : {0, 8, 16}) {
            const int32_t start = Channel(state.startColor, shift);
            const int32_t value = start + k * (Channel(state.endColor, shift) - start) / steps;
            color |= static_cast<uint32_t>(value) << shift;
        }
        bands.push_back({left, right, color});
        backgroundLeft = right;
        // Tested after the band is added, so the band that holds the position is painted whole. At
        // 50% of 310 pixels the fill is 155: the band ending at 155 does not stop the loop, the
        // next one does, and the background starts at 160.
        if (filledWidth < right) {
            break;
        }
    }
    return bands;
}

}  // namespace

ProgressBarLook ComputeProgressBarLook(const ProgressBarState& state, int32_t width) {
    ProgressBarLook look;
    // At or below the lower bound, or above the upper one, only the background shows. The test for
    // 0 protects the division that follows.
    if (state.position <= state.lower || state.position > state.upper || state.upper == 0) {
        return look;
    }
    const double done = static_cast<double>(state.position) / state.upper;
    look.bands = ProgressBands(state, width, done * width, look.backgroundLeft);
    char percentage[32];
    std::snprintf(percentage, sizeof percentage, "%.0f%%", done * 100.0);
    look.text = state.caption + " " + percentage;
    if (state.timing && done != 0.0) {
        const double elapsedSeconds = static_cast<double>(state.elapsedMilliseconds) * 0.001;
        // Assumes that the rest goes at the pace so far: a quarter done after 10 seconds gives 10
        // / 0.25 × 0.75 = 30 seconds.
        const double remaining = elapsedSeconds / done * (1.0 - done);
        look.estimate = "Completed in " + FormatClockTime(static_cast<int32_t>(remaining));
    }
    return look;
}

CProgressBar::CProgressBar(QWidget* parent, Clock clock)
    : CWnd(parent), clock_(clock ? std::move(clock) : Clock(SteadyMilliseconds)) {
    state_.startColor = 0xC8C6C1;
    state_.endColor = 0xFFFFFF;
    setFocusPolicy(Qt::NoFocus);
}

void CProgressBar::SetCaption(const std::string& caption) {
    state_.caption = caption;
    update();
}

void CProgressBar::SetRange(int32_t lower, int32_t upper) {
    state_.lower = lower;
    state_.upper = upper;
    state_.position = lower;
    update();
}

void CProgressBar::SetPos(int32_t position) {
    // The position is not clamped, by StepIt either: 95 plus a step of 10 passes an upper bound of
    // 100, and the bar then paints as plain background.
    state_.position = position;
    update();
}

void CProgressBar::StepIt() {
    SetPos(state_.position + step_);
}

void CProgressBar::SetTiming(bool on) {
    state_.timing = on;
    // The estimate compares the time since this call with the whole fraction done, so call it when
    // the work starts. It does not repaint; the estimate appears with the next paint.
    startMilliseconds_ = clock_();
}

void CProgressBar::SetBackgroundColor(uint32_t color) {
    backgroundColor_ = color;
    update();
}

ProgressBarLook CProgressBar::CurrentLook() const {
    ProgressBarState state = state_;
    state.elapsedMilliseconds = clock_() - startMilliseconds_;
    return ComputeProgressBarLook(state, width());
}

void CProgressBar::OnPaint(CDC& dc) {
    const PixelRect client = GetClientRect();
    const ProgressBarLook look = CurrentLook();
    {
        // The buffer reaches the window when this block ends. It must do so before the texts are
        // drawn, or it would cover them.
        CMemDC memory(&dc, client, CopyBack::OnDestroy);
        for (const GradientBand& band : look.bands) {
            memory.FillSolidRect({band.left, client.top, band.right, client.bottom + 1},
                                 band.color);
        }
        memory.FillSolidRect({look.backgroundLeft, client.top, client.right, client.bottom},
                             backgroundColor_);
    }
    // The texts go straight onto the window, so that they are sharp on any screen scale.
    if (look.text.empty()) {
        return;
    }
    dc.SetBkMode(BackgroundMode::Transparent);
    dc.SelectLogFont(LogFont::Of("Verdana", 14, FW_BOLD));
    dc.SetTextColor(0x000000);
    PixelRect textArea = client;
    dc.DrawText(look.text, textArea, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (!look.estimate.empty()) {
        PixelRect estimateArea{client.left, client.top, client.right - kEstimateRightInset,
                               client.bottom};
        dc.SetTextColor(kEstimateColor);
        dc.DrawText(look.estimate, estimateArea, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    }
}

}  // namespace tarveny
