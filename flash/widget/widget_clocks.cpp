/*
 * Measures play time in milliseconds, and wraps a clock so that its reading holds during a pause
 * and then goes on without a jump.
 */
#include "flash/widget/widget_clocks.h"

#include <utility>

namespace tarveny {

int64_t SteadyPlayerClock::Milliseconds() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
}

int64_t PausableClock::Milliseconds() const {
    return (paused_ ? pausedAt_ : source_->Milliseconds()) - pausedTotal_;
}

void PausableClock::SetPaused(bool paused) {
    if (paused == paused_) {
        return;
    }
    if (paused) {
        pausedAt_ = source_->Milliseconds();
    } else {
        // Paused at 500 and resumed at 800, the total grows by 300; at 900 the clock then reads
        // 600.
        pausedTotal_ += source_->Milliseconds() - pausedAt_;
    }
    paused_ = paused;
}

void PausableClock::SetSource(std::shared_ptr<const PlayerClock> source) {
    source_ = std::move(source);
    pausedTotal_ = 0;
    pausedAt_ = source_->Milliseconds();
}

}  // namespace tarveny
