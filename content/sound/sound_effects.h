#pragma once

#include <cstdint>
#include <vector>

namespace tarveny {

enum class SoundEffect : uint8_t {
    Applause = 1,
    DrumRoll,
    BirdChirp,
    Cuckoo,
    Boing,
    SlideWhistle,
    Bell,
    DoorBell,
    Laugh,
    WolfWhistle,
};

// One synthesized sound effect: mono 16-bit PCM at the sample rate, one to four seconds
// long, the same on every run.
std::vector<int16_t> RenderSoundEffect(SoundEffect effect, int sampleRate);

}  // namespace tarveny
