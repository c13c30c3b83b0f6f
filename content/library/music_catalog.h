#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/sound/music_synth.h"

namespace tarveny {

// A song of the Music folder: its category folder, its file title (underscores for
// blanks), who made it, and how it goes.
struct SongEntry {
    std::string category;
    std::string fileTitle;
    std::string author;
    SongStyle style;
};

// Four categories of two songs, each 40 to 60 seconds.
std::vector<SongEntry> LibrarySongs();

// A song's style from its main choices; the chords and the rest keep SongStyle's defaults.
SongStyle MakeSongStyle(uint32_t seed, double tempo, int beatsPerBar, int tonic, bool minor, Instrument lead,
                        Instrument chords, ChordPlaying playing, DrumPattern drums, int sections);

}  // namespace tarveny
