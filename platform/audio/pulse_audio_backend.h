#pragma once

#include <string>

#include "platform/audio/audio_backend.h"

namespace tarveny {

// The sound server's devices through libpulse-simple: blocking streams with about three
// buffers of 1000 frames in flight.
class PulseAudioBackend final : public AudioBackend {
public:
    // An empty address means the server that the desktop session names.
    explicit PulseAudioBackend(std::string serverAddress = {});

    std::unique_ptr<PlaybackStream> OpenPlayback(const AudioStreamFormat& format,
                                                 AudioError& error) override;
    std::unique_ptr<CaptureStream> OpenCapture(const AudioStreamFormat& format,
                                               const std::string& sourceName,
                                               AudioError& error) override;
    std::vector<AudioSourceItem> ListSources() override;

private:
    std::string serverAddress_;
};

}  // namespace tarveny
