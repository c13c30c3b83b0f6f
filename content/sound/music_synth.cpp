/*
 * Turns a SongStyle into finished stereo samples, composing and synthesizing in one pass with no
 * score kept in between. RenderPcm builds a temporary SongComposer, which plans the sections and
 * then walks them in order, laying chords, bass and drums bar by bar and the melody once per
 * section into one shared mix. The melody and the voices draw from one seeded generator, so the
 * order of the calls is part of the result, and moving or adding a draw can change the notes that
 * follow. Reverb, fade and conversion to 16 bits come last, once every note is in the mix.
 */
#include "content/sound/music_synth.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/sound/seeded_random.h"

namespace tarveny {
namespace {

constexpr int kSongSampleRate = 44100;
// Semitones above the tonic for the seven scale degrees. PitchOfStep indexes both tables with 0 to
// 6, so each needs exactly seven entries.
constexpr int kMajorScale[] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinorScale[] = {0, 2, 3, 5, 7, 8, 10};
constexpr int kIntroBars = 2;
constexpr int kEndingBars = 2;
// RenderMelody builds exactly eight bars of melody (four, three repeated and one new cadence), so
// this number can't change without changing the phrase layout there.
constexpr int kSectionBars = 8;

enum class SectionKind { Intro, Verse, Chorus, Ending };

// A run of bars of one kind. firstBar counts from the start of the song, while the bar passed to
// ChordOf counts from the start of the section.
struct Section {
    SectionKind kind;
    int firstBar;
    int barCount;
};

// One note of the melody: start and length in beats from the start of its bar, and its
// height as a scale step (0 = tonic; 7 = the tonic an octave up).
struct MelodyNote {
    double beat;
    double beats;
    int step;
};

// At tempo 120 with four beats this is 60 / 120 * 4 = 2 seconds. The tempo must be above zero.
double BarSeconds(const SongStyle& style) { return 60.0 / style.tempo * style.beatsPerBar; }

// Must agree with the bars laid out by PlanSections, because the length of the mix is computed
// from it. Two sections give 2 + 16 + 2 = 20 bars.
int BarCount(const SongStyle& style) { return kIntroBars + kSectionBars * style.sections + kEndingBars; }

// Composes and renders one song; lives for one RenderPcm.
class SongComposer {
public:
    SongComposer(const SongStyle& style, double seconds)
        : style_(style), random_(style.seed), mix_(kSongSampleRate, seconds) {
        // Runs in the body because it needs style_ and sections_, which are both initialized by
        // then.
        PlanSections();
    }

    std::vector<int16_t> Render() {
        for (const Section& section : sections_) {
            for (int bar = 0; bar < section.barCount; ++bar) {
                const int chord = ChordOf(section, bar);
                RenderChords(section, section.firstBar + bar, chord);
                RenderBass(section, section.firstBar + bar, chord);
                RenderDrums(section, section.firstBar + bar, bar);
            }
            if (section.kind == SectionKind::Verse || section.kind == SectionKind::Chorus) {
                // The melody is drawn after the section's whole accompaniment, since it is
                // composed in phrases rather than bar by bar.
                RenderMelody(section);
            }
        }
        // The fade follows the reverb so that the reverb's tail fades along with the notes.
        mix_.AddReverb(style_.reverb);
        mix_.FadeOut(2.5);
        return mix_.ToPcm16();
    }

private:
    // Lays the sections end to end, each starting where the previous one stopped. With two
    // sections the intro takes bars 0-1, the verse 2-9, the chorus 10-17 and the ending 18-19.
    void PlanSections() {
        sections_.push_back({SectionKind::Intro, 0, kIntroBars});
        int bar = kIntroBars;
        for (int section = 0; section < style_.sections; ++section) {
            // Even sections are verses and odd ones choruses, so a song with a single section has
            // no chorus.
            sections_.push_back({section % 2 == 1 ? SectionKind::Chorus : SectionKind::Verse, bar, kSectionBars});
            bar += kSectionBars;
        }
        sections_.push_back({SectionKind::Ending, bar, kEndingBars});
    }

    double BarStart(int bar) const { return bar * barSeconds_; }
    double BeatSeconds() const { return barSeconds_ / style_.beatsPerBar; }

    // Returns the scale degree of the chord's root for a bar counted within its section. The intro
    // and ending have fixed chords and ignore the style's lists.
    int ChordOf(const Section& section, int bar) const {
        const std::vector<int>& chords =
            section.kind == SectionKind::Chorus ? style_.chorusChords : style_.verseChords;
        if (section.kind == SectionKind::Ending) {
            return 0;
        }
        if (section.kind == SectionKind::Intro) {
            return bar == 0 ? 0 : 4;  // tonic, then dominant leading into the first verse
        }
        // Wraps round the list, so four chords are heard twice in eight bars. The list must not be
        // empty, as its size is the divisor.
        return chords[static_cast<std::size_t>(bar) % chords.size()];
    }

    // The pitch of a scale step, any number of octaves up or down.
    double PitchOfStep(int step, int octaveShift = 0) const {
        const int* scale = style_.minor ? kMinorScale : kMajorScale;
        // Rounds down rather than towards zero, so that steps below the tonic still get a degree
        // from 0 to 6. Step -2 gives octave -1 and degree 5; in a major key on tonic 60 that is 60
        // - 12 + 9 = 57. Plain integer division would leave a degree of -2 and read before the
        // table.
        const int octave = static_cast<int>(std::floor(step / 7.0));
        const int degree = step - octave * 7;
        return style_.tonic + 12 * (octave + octaveShift) + scale[degree];
    }

    // The chord's three steps: root, third and fifth above the chord's degree.
    static std::vector<int> ChordSteps(int degree) { return {degree, degree + 2, degree + 4}; }

    // Scales the velocities so that choruses stand out from verses; the intro and ending fall to
    // the default and are the quietest.
    float Energy(const Section& section) const {
        switch (section.kind) {
            case SectionKind::Chorus:
                return 1.0f;
            case SectionKind::Verse:
                return 0.82f;
            default:
                return 0.7f;
        }
    }

    // Plays one bar of harmony: an optional pad beneath, then the chord instrument in the style's
    // pattern. The bar here counts from the start of the song.
    void RenderChords(const Section& section, int bar, int degree) {
        const double start = BarStart(bar);
        const std::vector<int> steps = ChordSteps(degree);
        const float energy = Energy(section);
        // The intro and ending get the pad even when the style turns it off, since little else
        // sounds there.
        if (style_.pad || section.kind == SectionKind::Intro || section.kind == SectionKind::Ending) {
            const double length = section.kind == SectionKind::Ending ? barSeconds_ * section.barCount : barSeconds_;
            // The ending's pad already lasts for both of its bars, so it is struck only in the
            // first; striking it again would double the chord.
            if (section.kind != SectionKind::Ending || bar == section.firstBar) {
                for (const int step : steps) {
                    RenderNote(mix_, Instrument::Pad, {start, length, PitchOfStep(step, -1), 0.5f * energy, 0}, random_);
                }
            }
        }
        if (section.kind == SectionKind::Intro || section.kind == SectionKind::Ending) {
            // The chord instrument adds just the root here: in each bar of the intro, but only
            // once in the ending.
            if (bar == section.firstBar || section.kind == SectionKind::Intro) {
                RenderNote(mix_, style_.chords, {start, barSeconds_ * 0.95, PitchOfStep(steps[0], -1), 0.6f, -0.2f}, random_);
            }
            return;
        }
        const double beat = BeatSeconds();
        switch (style_.chordPlaying) {
            case ChordPlaying::Arpeggio: {
                // Root, fifth, third an octave up, fifth: over and over in eighth notes.
                const int pattern[] = {steps[0], steps[2], steps[1] + 7, steps[2]};
                // For a chord on the tonic the pattern is steps 0, 4, 9, 4. Eight eighths in 4/4
                // play it twice; the six in 3/4 stop halfway through the second round, and the
                // next bar begins on the root again.
                for (int eighth = 0; eighth < style_.beatsPerBar * 2; ++eighth) {
                    const float accent = eighth % 2 == 0 ? 1.0f : 0.8f;
                    // Notes on the beat are louder and sit to the left, those between beats to the
                    // right. Each lasts 0.9 of a beat while the next starts after half a beat, so
                    // neighbours overlap and ring together.
                    RenderNote(mix_, style_.chords,
                               {start + eighth * beat / 2, beat * 0.9, PitchOfStep(pattern[eighth % 4], -1),
                                0.42f * energy * accent, eighth % 2 == 0 ? -0.35f : 0.35f},
                               random_);
                }
                break;
            }
            case ChordPlaying::Block:
                // Starts at 1 because the first beat belongs to the bass note that RenderBass puts
                // there.
                for (int beatIndex = 1; beatIndex < style_.beatsPerBar; ++beatIndex) {
                    for (const int step : steps) {
                        RenderNote(mix_, style_.chords,
                                   {start + beatIndex * beat, beat * 0.8, PitchOfStep(step), 0.3f * energy, 0.2f}, random_);
                    }
                }
                break;
            case ChordPlaying::Sustained:
                for (const int step : steps) {
                    RenderNote(mix_, style_.chords, {start, barSeconds_ * 0.98, PitchOfStep(step), 0.3f * energy, 0.15f}, random_);
                }
                break;
        }
    }

    // Keeps to the chord's root and fifth, two octaves below the melody's scale. The intro has no
    // bass, so its entry marks the first verse.
    void RenderBass(const Section& section, int bar, int degree) {
        if (section.kind == SectionKind::Intro) {
            return;
        }
        const double start = BarStart(bar);
        const double beat = BeatSeconds();
        const float energy = Energy(section);
        if (section.kind == SectionKind::Ending) {
            if (bar == section.firstBar) {
                // One tonic note spans the whole ending, matching the pad's held chord.
                RenderNote(mix_, Instrument::Bass, {start, barSeconds_ * section.barCount, PitchOfStep(0, -2), 0.8f, 0}, random_);
            }
            return;
        }
        if (style_.drums == DrumPattern::Dance || style_.drums == DrumPattern::Pop) {
            for (int eighth = 0; eighth < style_.beatsPerBar * 2; ++eighth) {
                // The last eighth of the bar jumps to the chord's fifth to lead into the next bar;
                // the others repeat the root. In 4/4 that is eighth number 7.
                const int step = eighth == style_.beatsPerBar * 2 - 1 ? degree + 4 : degree;
                // Held for 0.42 of a beat in a slot of 0.5, which leaves a small gap, so repeated
                // notes stay distinct.
                RenderNote(mix_, Instrument::Bass,
                           {start + eighth * beat / 2, beat * 0.42, PitchOfStep(step, -2), (eighth % 2 == 0 ? 0.8f : 0.6f) * energy, 0},
                           random_);
            }
            return;
        }
        RenderNote(mix_, Instrument::Bass, {start, beat * 1.6, PitchOfStep(degree, -2), 0.8f * energy, 0}, random_);
        // A 4/4 bar has room for the fifth on its third beat, after the root's 1.6 beats are over.
        // A waltz bar keeps the root alone.
        if (style_.beatsPerBar == 4) {
            RenderNote(mix_, Instrument::Bass, {start + 2 * beat, beat * 1.6, PitchOfStep(degree + 4, -2), 0.7f * energy, 0}, random_);
        }
    }

    // Takes the bar twice: counted from the song's start to place the hits in time, and within the
    // section to find its first and last bars.
    void RenderDrums(const Section& section, int bar, int barInSection) {
        if (section.kind == SectionKind::Intro || style_.drums == DrumPattern::None) {
            return;
        }
        const double start = BarStart(bar);
        const double beat = BeatSeconds();
        const float energy = Energy(section);
        if (section.kind == SectionKind::Ending) {
            if (barInSection == 0) {
                RenderDrum(mix_, Drum::Kick, start, 0.9f, 0, random_);
                RenderDrum(mix_, Drum::Crash, start, 0.8f, 0.3f, random_);
            }
            return;
        }
        // A crash marks the start of each chorus, whichever drum pattern is playing.
        if (barInSection == 0 && section.kind == SectionKind::Chorus) {
            RenderDrum(mix_, Drum::Crash, start, 0.7f, 0.3f, random_);
        }
        // The last bar of a section; only the Pop and Dance patterns put a fill there.
        const bool fillBar = barInSection == kSectionBars - 1;
        switch (style_.drums) {
            case DrumPattern::Soft:
                RenderDrum(mix_, Drum::Kick, start, 0.6f * energy, 0, random_);
                for (int eighth = 0; eighth < style_.beatsPerBar * 2; ++eighth) {
                    RenderDrum(mix_, Drum::Shaker, start + eighth * beat / 2, (eighth % 2 ? 0.5f : 0.8f) * energy, 0.4f, random_);
                }
                break;
            case DrumPattern::Waltz:
                RenderDrum(mix_, Drum::Kick, start, 0.7f * energy, 0, random_);
                for (int b = 1; b < style_.beatsPerBar; ++b) {
                    RenderDrum(mix_, Drum::ClosedHat, start + b * beat, 0.6f * energy, 0.3f, random_);
                }
                break;
            case DrumPattern::Pop:
            case DrumPattern::Dance:
                for (int b = 0; b < style_.beatsPerBar; ++b) {
                    const double at = start + b * beat;
                    // Dance kicks on every beat, Pop only on the first and third, where b is 0 and
                    // 2.
                    if (style_.drums == DrumPattern::Dance || b % 2 == 0) {
                        RenderDrum(mix_, Drum::Kick, at, 0.9f * energy, 0, random_);
                    }
                    if (b % 2 == 1) {
                        RenderDrum(mix_, section.kind == SectionKind::Chorus ? Drum::Clap : Drum::Snare, at, 0.8f * energy, -0.1f, random_);
                    }
                    if (style_.drums == DrumPattern::Dance) {
                        RenderDrum(mix_, Drum::OpenHat, at + beat / 2, 0.6f * energy, 0.3f, random_);
                    } else {
                        RenderDrum(mix_, Drum::ClosedHat, at, 0.7f * energy, 0.3f, random_);
                        RenderDrum(mix_, Drum::ClosedHat, at + beat / 2, 0.45f * energy, 0.3f, random_);
                    }
                }
                if (fillBar) {
                    for (int hit = 0; hit < 4; ++hit) {
                        // Four sixteenth notes fill the last beat, starting 1, 0.75, 0.5 and 0.25
                        // beats before the bar line, on top of the normal pattern. Their velocity
                        // climbs from 0.4 to 0.76 and is not scaled by the section's energy.
                        RenderDrum(mix_, Drum::Snare, start + barSeconds_ - (4 - hit) * beat / 4, 0.4f + hit * 0.12f, -0.1f, random_);
                    }
                }
                break;
            case DrumPattern::None:
                break;
        }
    }

    // A bar's rhythm: lengths in beats that fill it.
    std::vector<double> BarRhythm() {
        // Each row must add up to four beats, and to three in the table below, or the melody would
        // leave a hole or run into the next bar. Lengths are multiples of half a beat, which
        // doubles hold exactly; Phrase relies on that when it compares beats for equality.
        static const std::vector<std::vector<double>> kFourFour = {
            {1, 1, 1, 1}, {0.5, 0.5, 1, 1, 1}, {1, 0.5, 0.5, 2}, {1.5, 0.5, 1, 1}, {2, 1, 1}, {0.5, 0.5, 0.5, 0.5, 2}};
        static const std::vector<std::vector<double>> kThreeFour = {{1, 1, 1}, {2, 1}, {1, 0.5, 0.5, 1}, {1.5, 0.5, 1}};
        return random_.Pick(style_.beatsPerBar == 3 ? kThreeFour : kFourFour);
    }

    // Tries the chord's three steps over four octaves from low to high. The strict comparison lets
    // the lower one win a tie: for step 8 over the tonic chord, 7 and 9 are equally near and 7 is
    // returned.
    int NearestChordStep(int step, int degree) const {
        int best = step;
        int bestDistance = 99;
        for (int octave = -1; octave <= 2; ++octave) {
            for (const int chordStep : ChordSteps(degree)) {
                const int candidate = chordStep + octave * 7;
                if (std::abs(candidate - step) < bestDistance) {
                    best = candidate;
                    bestDistance = std::abs(candidate - step);
                }
            }
        }
        return best;
    }

    // Four bars of melody over the section's chords: the motif's rhythm twice, then a
    // cadence bar that ends on a long chord tone.
    std::vector<std::vector<MelodyNote>> Phrase(const Section& section, const std::vector<double>& motifA,
                                                const std::vector<double>& motifB, bool lastPhrase) {
        std::vector<std::vector<MelodyNote>> bars;
        const std::vector<double> cadence =
            style_.beatsPerBar == 3 ? std::vector<double>{1, 2} : std::vector<double>{1, 1, 2};
        // The third bar returns to the first motif. Pointers avoid copying the rhythms, all of
        // which outlive the loop.
        const std::vector<double>* rhythms[] = {&motifA, &motifB, &motifA, &cadence};
        for (int bar = 0; bar < 4; ++bar) {
            const int degree = ChordOf(section, bar);
            std::vector<MelodyNote> notes;
            double beat = 0;
            const std::vector<double>& rhythm = *rhythms[bar];
            for (std::size_t i = 0; i < rhythm.size(); ++i) {
                // The start and the middle of the bar: beats 0 and 2 in 4/4, 0 and 1.5 in 3/4.
                // Notes there are pulled onto the chord, while the others may pass between its
                // tones.
                const bool strong = beat == 0 || beat == style_.beatsPerBar / 2.0;
                // The moves add up to zero, so the walk has no built-in drift, and six of the nine
                // are single steps. The argument of Below must match the number of entries.
                static const int kSteps[] = {-2, -1, -1, 0, 1, 1, 2, 1, -1};
                int step = melodyStep_ + kSteps[random_.Below(9)];
                if (strong) {
                    step = NearestChordStep(step, degree);
                }
                const bool last = bar == 3 && i + 1 == rhythm.size();
                if (last) {
                    // The closing phrase settles on the tonic chord whatever chord the bar has;
                    // the first phrase ends on the bar's own chord and stays open.
                    step = NearestChordStep(step, lastPhrase ? 0 : degree);
                }
                // Keeps the lead within a singable span of steps 3 to 12. The clamp comes after
                // the chord snapping, so the range has the last word, and the stored value is
                // where the next note's move begins.
                melodyStep_ = std::clamp(step, 3, 12);
                notes.push_back({beat, rhythm[i], melodyStep_});
                beat += rhythm[i];
            }
            bars.push_back(std::move(notes));
        }
        return bars;
    }

    // Composes the section's eight bars first and then plays them. Both motifs are drawn once and
    // shared by the two phrases, which is what makes the halves sound related.
    void RenderMelody(const Section& section) {
        const std::vector<double> motifA = BarRhythm();
        const std::vector<double> motifB = BarRhythm();
        std::vector<std::vector<MelodyNote>> bars = Phrase(section, motifA, motifB, false);
        // The second half answers the first: the same three bars, then a cadence of its own.
        const std::vector<std::vector<MelodyNote>> answer = Phrase(section, motifA, motifB, true);
        for (int bar = 0; bar < 3; ++bar) {
            // Appending an element of the same vector is allowed; push_back must cope with it even
            // when the storage grows. The order becomes bars 0, 1, 2, 3, 0, 1, 2.
            bars.push_back(bars[static_cast<std::size_t>(bar)]);
        }
        // Only the cadence of the second phrase is used, but its first three bars still advance
        // the generator and melodyStep_, so skipping them would change this bar and the later
        // melody.
        bars.push_back(answer[3]);
        const float energy = Energy(section);
        const double beat = BeatSeconds();
        for (std::size_t bar = 0; bar < bars.size(); ++bar) {
            const double start = BarStart(section.firstBar + static_cast<int>(bar));
            for (const MelodyNote& note : bars[bar]) {
                const float accent = note.beat == 0 ? 1.0f : 0.85f;
                // Sounds for 92 percent of its written length, leaving a short breath before the
                // next note. The first note of a bar is accented.
                RenderNote(mix_, style_.lead,
                           {start + note.beat * beat, note.beats * beat * 0.92, PitchOfStep(note.step), 0.75f * energy * accent, 0.05f},
                           random_);
                if (style_.sparkle && section.kind == SectionKind::Chorus) {
                    RenderNote(mix_, Instrument::MusicBox,
                               {start + note.beat * beat, note.beats * beat, PitchOfStep(note.step, 1), 0.18f * accent, -0.4f},
                               random_);
                }
            }
        }
    }

    // A reference, so the style must outlive the composer. It is declared first because the
    // members below are initialized from it in this order.
    const SongStyle& style_;
    SeededRandom random_;
    StereoMix mix_;
    double barSeconds_ = BarSeconds(style_);
    std::vector<Section> sections_;
    // Starts on the tonic an octave up and carries over between phrases and sections, so a chorus
    // picks up near where the verse stopped.
    int melodyStep_ = 7;
};

}  // namespace

MusicSynth::MusicSynth(SongStyle style) : style_(std::move(style)) {}

double MusicSynth::Seconds() const {
    // With the default style this is 20 bars of about 2.18 seconds plus 2, roughly 45.6 seconds.
    return BarSeconds(style_) * BarCount(style_) + 2.0;
}

std::vector<int16_t> MusicSynth::RenderPcm() const {
    // Each call seeds a new composer, so nothing carries over from one rendering to the next.
    return SongComposer(style_, Seconds()).Render();
}

}  // namespace tarveny
