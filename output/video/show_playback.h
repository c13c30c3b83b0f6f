#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "flash/player/swf_player.h"
#include "output/video/video_rate.h"

namespace tarveny {

// One show's movie played for video, without a window or a sound device: video frame j
// shows the movie after floor(j × M / V) + 1 steps, M the movie's rate and V the video's.
// The player is deterministic, so two playbacks of a show raise the same events at the
// same video frames.
class ShowPlayback {
  public:
    // FSCommands raised while the movie steps towards a video frame, with that frame's
    // number within the show.
    using EventHandler = std::function<void(const std::string& command,
                                            const std::string& arguments, int64_t frame)>;

    // Loads the movie file and tells it, through "_root.movie" = "2", that it plays for a
    // video. `movieRate` 0 takes the rate of the movie's header. False when it does not load.
    bool Load(const std::string& moviePath, double movieRate, VideoRate videoRate,
              EventHandler events);

    // Steps the movie to what video frame `frame` shows (frames come in order); true when
    // the movie stepped, so its picture may have changed.
    bool AdvanceTo(int64_t frame);

    SwfPlayer& Player() { return player_; }

  private:
    int64_t StepsFor(int64_t frame) const;

    SwfPlayer player_;
    EventHandler events_;
    VideoRate videoRate_;
    // The movie's rate in 1/256 frames a second, as the SWF header keeps it.
    int64_t movieRate256_ = 12 * 256;
    int64_t steps_ = 0;
    int64_t frame_ = 0;
};

}  // namespace tarveny
