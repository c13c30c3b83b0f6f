#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "output/video/photo_timing_table.h"
#include "output/video/video_rate.h"

namespace tarveny {

// The FSCommand with which a show's movie says it is over: "finish" with "0" (the photos'
// own are numbered from 1).
bool IsShowOverCommand(const std::string& command, const std::string& arguments);

// One show's part of the timing pass: its movie is stepped frame by frame without drawing,
// and its FSCommands go into the timing table stamped with the video frame. The show ends
// with the frame at which the movie says it is over ("finish" with "0", once its credits
// have played). A movie that never says so ends two seconds after its picture stops
// changing, counted once its last photo has finished (small pictures are drawn for that
// only from then on), and at the latest at its estimate.
struct ShowTimingPass {
    std::string moviePath;
    double movieRate = 0;  // 0: the movie's own
    VideoRate videoRate;
    int32_t show = 0;
    int32_t photoCount = 0;
    // The show's first frame in the whole video, and the most frames it may take.
    int64_t firstFrame = 0;
    int64_t frameLimit = 0;

    // The show's frame count, its entry 0 set to its first and last frame; 0 when the movie
    // does not load, -1 when `keepGoing` said stop.
    int64_t Run(PhotoTimingTable& table, const std::function<bool(int64_t frame)>& keepGoing) const;
};

}  // namespace tarveny
