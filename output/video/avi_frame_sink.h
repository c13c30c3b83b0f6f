#pragma once

#include "output/video/avi_settings.h"
#include "output/video/frame_sink.h"

namespace tarveny {

// Writes the frames and the track as an AVI file with the settings' compressor.
class AviFrameSink final : public FrameSink {
  public:
    AviFrameSink(AviSettings settings, std::string path)
        : settings_(std::move(settings)), path_(std::move(path)) {}

    // False when the compressor does not take the settings' frame size.
    bool CompressorAcceptsSize() const;
    VideoWriteStatus Write(BoundedFrameQueue& frames, SoundTrack& track,
                           int64_t frameCount) override;
    // The last Write got as far as opening the file.
    bool Opened() const { return opened_; }

  private:
    AviSettings settings_;
    std::string path_;
    bool opened_ = false;
};

}  // namespace tarveny
