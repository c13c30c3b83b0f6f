#pragma once

#include "platform/audio/stand_in_audio_backend.h"

namespace tarveny {

// Devices without sound, paced in real time: playback takes as long as the sound lasts
// and discards it, capture hands out silence as fast as a microphone would.
class NullAudioBackend final : public StandInAudioBackend {
public:
    std::unique_ptr<PlaybackStream> OpenPlayback(const AudioStreamFormat& format,
                                                 AudioError& error) override;
    std::unique_ptr<CaptureStream> OpenCapture(const AudioStreamFormat& format,
                                               const std::string& sourceName,
                                               AudioError& error) override;
    // One input.
    std::vector<AudioSourceItem> ListSources() override;
};

}  // namespace tarveny
