#pragma once

#include <atomic>

#include "platform/audio/audio_backend.h"

namespace tarveny {

// What the devices standing in for real ones (null, file) share: a switch that makes every
// open fail as a missing device would, and a real device's check of the format.
class StandInAudioBackend : public AudioBackend {
public:
    // While set, every open fails as a missing device would.
    void SetRefuseToOpen(bool refuse) { refuse_ = refuse; }

protected:
    // False, with the error, while refusing or for a format no device can take.
    bool MayOpen(const AudioStreamFormat& format, AudioError& error) const;

private:
    std::atomic<bool> refuse_{false};
};

}  // namespace tarveny
