#pragma once

#include <cstdint>
#include <string>

#include "platform/video/video_file_writer.h"

namespace tarveny {

class BoundedFrameQueue;
class SoundTrack;

// The encoding side of the video job: takes the frames of the queue in order (an empty
// frame repeats the one before) and the sound track's mix up to each frame's end, and
// writes the output file. Runs on its own thread.
class FrameSink {
  public:
    virtual ~FrameSink() = default;
    // Finished when the file is in place; Failed or DiscFull otherwise, and when the queue
    // was cancelled (then no file is left).
    virtual VideoWriteStatus Write(BoundedFrameQueue& frames, SoundTrack& track,
                                   int64_t frameCount) = 0;
};

}  // namespace tarveny
