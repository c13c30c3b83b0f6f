#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/audio/stand_in_audio_backend.h"

namespace tarveny {

// Devices over files, without pacing: playback appends the raw bytes to one file, and
// capture hands out the raw bytes of another in buffer pieces (the last one short), then
// nothing until it is stopped. Used by tests and by headless runs.
class FileAudioBackend final : public StandInAudioBackend {
public:
    FileAudioBackend(std::string playbackPath, std::string capturePath);

    const std::string& PlaybackPath() const { return playbackPath_; }
    const std::string& CapturePath() const { return capturePath_; }

    // How many capture streams have handed out their whole file; waits up to the timeout
    // until at least `count` have, and tells whether they have.
    bool WaitForCaptureEnds(int count, std::chrono::milliseconds timeout) const;

    std::unique_ptr<PlaybackStream> OpenPlayback(const AudioStreamFormat& format,
                                                 AudioError& error) override;
    // The capture file must exist; the source name is ignored.
    std::unique_ptr<CaptureStream> OpenCapture(const AudioStreamFormat& format,
                                               const std::string& sourceName,
                                               AudioError& error) override;
    // One input.
    std::vector<AudioSourceItem> ListSources() override;

    struct CaptureEnds;

private:
    std::string playbackPath_;
    std::string capturePath_;
    std::shared_ptr<CaptureEnds> captureEnds_;
};

}  // namespace tarveny
