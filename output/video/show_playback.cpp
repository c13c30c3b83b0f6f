/*
 * Converts video frame numbers into movie steps and drives the player by them. Load sets the rates
 * and the command handler; AdvanceTo then only steps forwards, so an earlier frame number leaves
 * the movie where it is.
 */
#include "output/video/show_playback.h"

#include <algorithm>
#include <cmath>


namespace tarveny {

bool ShowPlayback::Load(const std::string& moviePath, double movieRate, VideoRate videoRate,
                        EventHandler events) {
    if (!player_.LoadFile(moviePath) || videoRate.numerator < 1 || videoRate.denominator < 1) {
        return false;
    }
    const double rate = movieRate > 0 ? movieRate : player_.FrameRate();
    movieRate256_ = std::max<int64_t>(1, std::llround(std::min(rate, 256.0) * 256));
    videoRate_ = videoRate;
    events_ = std::move(events);
    steps_ = 0;
    frame_ = 0;
    // The handler keeps this object's address, so the playback must not be moved or copied after
    // loading.
    player_.SetFsCommandHandler([this](const std::string& command, const std::string& arguments) {
        if (events_) {
            events_(command, arguments, frame_);
        }
    });
    player_.SetVariable("_root.movie", "2");
    return true;
}

int64_t ShowPlayback::StepsFor(int64_t frame) const {
    // A movie at 12 frames a second in a 25-frame video has taken 1 step at frame 0 and, from
    // 15360 / 6400 = 2 rounded down, 3 steps at frame 5.
    return frame * movieRate256_ * videoRate_.denominator / (256 * videoRate_.numerator) + 1;
}

bool ShowPlayback::AdvanceTo(int64_t frame) {
    // The number is stored before stepping so that commands raised by the steps carry the new
    // frame.
    frame_ = frame;
    const int64_t wanted = StepsFor(frame);
    const bool moved = steps_ < wanted;
    while (steps_ < wanted) {
        player_.Advance();
        ++steps_;
    }
    return moved;
}

}  // namespace tarveny
