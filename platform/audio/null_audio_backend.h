#pragma once

#include <atomic>

#include "platform/audio/audio_backend.h"

namespace tarveny {

// Devices without sound, paced in real time: playback takes as long as the sound lasts
// and discards it, capture hands out silence as fast as a microphone would.
class NullAudioBackend final : public AudioBackend {
public:
    // While set, every open fails as a missing device would.
    void SetRefuseToOpen(bool refuse) { refuse_ = refuse; }

    std::unique_ptr<PlaybackStream> OpenPlayback(const AudioStreamFormat& format,
                                                 AudioError& error) override;
    std::unique_ptr<CaptureStream> OpenCapture(const AudioStreamFormat& format,
                                               const std::string& sourceName,
                                               AudioError& error) override;
    // One input.
    std::vector<AudioSourceItem> ListSources() override;

private:
    std::atomic<bool> refuse_{false};
};

// The error of a stand-in device that refuses to open.
AudioError RefusedDeviceError();
// False (with the error) for a format no device can take: no channels, no bits or no rate.
bool CheckStreamFormat(const AudioStreamFormat& format, AudioError& error);

}  // namespace tarveny
