#pragma once

#include "output/video/frame_sink.h"
#include "output/video/mpeg_encoder.h"

namespace tarveny {

// Writes the frames and the track as a Video CD or Super Video CD stream, answering the MPEG
// encoder's pulls from the queue and the track.
class MpegFrameSink final : public FrameSink {
  public:
    MpegFrameSink(MpegKind kind, bool pal, std::string path)
        : kind_(kind), pal_(pal), path_(std::move(path)) {}

    VideoWriteStatus Write(BoundedFrameQueue& frames, SoundTrack& track,
                           int64_t frameCount) override;

  private:
    MpegKind kind_;
    bool pal_;
    std::string path_;
};

}  // namespace tarveny
