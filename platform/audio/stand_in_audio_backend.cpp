#include "platform/audio/stand_in_audio_backend.h"

namespace tarveny {

bool StandInAudioBackend::MayOpen(const AudioStreamFormat& format, AudioError& error) const {
    if (refuse_) {
        error = {1, "The sound device refused to open"};
        return false;
    }
    return CheckStreamFormat(format, error);
}

}  // namespace tarveny
