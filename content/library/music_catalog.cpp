/*
 * Holds the table of library songs and the helper that turns a song's main choices into a
 * SongStyle. LibrarySongs builds the entries through MakeSongStyle, then adjusts a few of them for
 * settings the helper has no parameter for. Both return fresh values and share no state, so a
 * caller may change what it gets.
 */
#include "content/library/music_catalog.h"

namespace tarveny {
namespace {

constexpr char kAuthor[] = "Tarveny Studio";

}  // namespace

// Assigns ten fields of a default SongStyle; verseChords, chorusChords and sparkle are not among
// them, so a caller sets those on the result.
SongStyle MakeSongStyle(uint32_t seed, double tempo, int beatsPerBar, int tonic, bool minor, Instrument lead,
                        Instrument chords, ChordPlaying playing, DrumPattern drums, int sections) {
    SongStyle style;
    style.seed = seed;
    style.tempo = tempo;
    style.beatsPerBar = beatsPerBar;
    style.tonic = tonic;
    style.minor = minor;
    style.lead = lead;
    style.chords = chords;
    style.chordPlaying = playing;
    style.drums = drums;
    style.sections = sections;
    return style;
}

std::vector<SongEntry> LibrarySongs() {
    std::vector<SongEntry> songs{
        {"Happy", "Sunny_Morning", kAuthor,
         MakeSongStyle(101, 118, 4, 60, false, Instrument::Pluck, Instrument::Piano, ChordPlaying::Arpeggio, DrumPattern::Pop, 3)},
        {"Happy", "Picnic_Party", kAuthor,
         MakeSongStyle(102, 128, 4, 65, false, Instrument::Flute, Instrument::Pluck, ChordPlaying::Block, DrumPattern::Pop, 3)},
        {"Romantic", "Moonlight_Waltz", kAuthor,
         MakeSongStyle(201, 120, 3, 57, true, Instrument::Piano, Instrument::Strings, ChordPlaying::Block, DrumPattern::Waltz, 3)},
        {"Romantic", "Sweet_Memories", kAuthor,
         MakeSongStyle(202, 86, 4, 62, false, Instrument::Piano, Instrument::Strings, ChordPlaying::Arpeggio, DrumPattern::Soft, 2)},
        {"Celebration", "Birthday_Bash", kAuthor,
         MakeSongStyle(301, 130, 4, 64, false, Instrument::Pluck, Instrument::Piano, ChordPlaying::Arpeggio, DrumPattern::Dance, 3)},
        {"Celebration", "Festival_Lights", kAuthor,
         MakeSongStyle(302, 122, 4, 67, false, Instrument::MusicBox, Instrument::Pad, ChordPlaying::Sustained, DrumPattern::Pop, 3)},
        {"Relaxing", "Gentle_Breeze", kAuthor,
         MakeSongStyle(401, 84, 4, 60, false, Instrument::Flute, Instrument::Pad, ChordPlaying::Sustained, DrumPattern::None, 2)},
        {"Relaxing", "Quiet_Lake", kAuthor,
         MakeSongStyle(402, 88, 4, 57, true, Instrument::MusicBox, Instrument::Piano, ChordPlaying::Arpeggio, DrumPattern::None, 2)},
    };
    // These changes go by position in the list above: 3 is Sweet_Memories, 5 is Festival_Lights
    // and 7 is Quiet_Lake. Inserting or reordering songs means adapting the indexes, or the
    // settings land on another song.
    songs[3].style.chorusChords = {5, 3, 0, 4};
    songs[5].style.sparkle = true;
    songs[7].style.verseChords = {0, 5, 3, 4};
    return songs;
}

}  // namespace tarveny
