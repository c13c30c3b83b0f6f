#pragma once

#include <cstdint>
#include <vector>

#include "content/sound/instruments.h"
#include "content/sound/stereo_mix.h"

namespace tarveny {

enum class ChordPlaying : uint8_t {
    Arpeggio = 1,  // broken chords in eighth notes
    Block,         // chords struck on the beats after the first
    Sustained,     // chords held for the bar
};

enum class DrumPattern : uint8_t {
    None = 1,
    Soft,   // kick on one, shaker
    Pop,    // kick and snare back beat, eighth hats
    Waltz,  // kick on one, hats on two and three
    Dance,  // kick on every beat, open hats between
};

// What a song is made of. The seed decides the melody and every other choice, so the same
// style always gives the same song.
struct SongStyle {
    uint32_t seed = 1;
    double tempo = 110;   // beats per minute
    int beatsPerBar = 4;  // 3 or 4
    int tonic = 60;       // MIDI pitch of the key's first note
    bool minor = false;
    Instrument lead = Instrument::Flute;
    Instrument chords = Instrument::Piano;
    ChordPlaying chordPlaying = ChordPlaying::Arpeggio;
    bool pad = true;
    // A bell doubling the melody an octave up in the choruses.
    bool sparkle = false;
    DrumPattern drums = DrumPattern::Pop;
    // Verses and choruses, in turn, of eight bars each, between a two-bar intro and a
    // two-bar ending.
    int sections = 2;
    // Scale degrees (0 = tonic) of the four chords of each section.
    std::vector<int> verseChords{0, 4, 5, 3};
    std::vector<int> chorusChords{3, 4, 0, 5};
    float reverb = 0.25f;
};

// A small composer and synthesizer: an intro, verses and choruses of eight bars with a
// melody built from a repeated two-bar motif, chords, bass and drums, then a held ending;
// the whole mixed with some room and faded at the end.
class MusicSynth {
public:
    explicit MusicSynth(SongStyle style);

    // The song's length: its bars and two seconds for the last chord to ring.
    double Seconds() const;
    // Interleaved 16-bit stereo PCM at 44100 Hz, Seconds() long.
    std::vector<int16_t> RenderPcm() const;

private:
    SongStyle style_;
};

}  // namespace tarveny
