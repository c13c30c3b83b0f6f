#pragma once

#include <cstdint>

#include "content/sound/seeded_random.h"
#include "content/sound/stereo_mix.h"

namespace tarveny {

// The synthesizer's voices. Each renders one note or hit into a mix, shaped by its own
// envelope so that nothing clicks.

enum class Instrument : uint8_t {
    Pluck = 1,  // a plucked string (Karplus-Strong)
    Piano,      // a soft electric piano: decaying harmonics
    MusicBox,   // a bell-like FM tone
    Pad,        // detuned saws through a low-pass, slow attack
    Strings,    // a bowed ensemble: saws with vibrato
    Bass,       // a round electric bass
    Flute,      // a breathy sine lead with vibrato
};

struct Note {
    double start = 0;     // seconds
    double duration = 0;  // seconds the note is held
    double pitch = 60;    // MIDI note number (60 = middle C), fractions allowed
    float velocity = 0.8f;
    float pan = 0;        // -1 left .. 1 right
};

void RenderNote(StereoMix& mix, Instrument instrument, const Note& note, SeededRandom& random);

enum class Drum : uint8_t { Kick = 1, Snare, ClosedHat, OpenHat, Clap, Shaker, Crash };

void RenderDrum(StereoMix& mix, Drum drum, double start, float velocity, float pan,
                SeededRandom& random);

double PitchToFrequency(double pitch);

}  // namespace tarveny
