/*
 * Synthesises notes and drum hits sample by sample and adds them to a StereoMix. RenderNote turns
 * the pitch into a frequency and picks a renderer by instrument; RenderDrum builds each drum from
 * noise, tones or both. The renderers take their sample range from SpanOf, and most of the note
 * renderers shape loudness with an Envelope read through an EnvelopeCursor. The random source is
 * shared by the noisy sounds and advances as they draw from it, so the order of calls affects the
 * noise each one gets.
 */
#include "content/sound/instruments.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

namespace tarveny {
namespace {

constexpr double kInstrumentTwoPi = 2 * std::numbers::pi;

// Attack to full level, decay to the sustain level while held, then release to silence.
struct Envelope {
    // Attack, decay and release are in seconds, sustain is a level from 0 to 1. Decay and release
    // are divisors in At and must be above zero.
    double attack = 0.005;
    double decay = 0.2;
    double sustain = 0.7;
    double release = 0.2;

    // t counts seconds from the start of the note and held is how long the note is kept down.
    double At(double t, double held) const {
        const auto level = [this](double time) {
            if (time < attack) {
                return time / attack;
            }
            const double intoDecay = (time - attack) / decay;
            // After one decay time e^-3, about 5 %, of the way down is left. With the defaults the
            // level at 0.205 s is 0.7 + 0.3 · 0.05 = 0.715.
            return sustain + (1 - sustain) * std::exp(-intoDecay * 3);
        };
        if (t < held) {
            return level(t);
        }
        const double afterRelease = (t - held) / release;
        // The release starts from the level reached at held, so a note let go during its attack
        // does not jump. The fall is squared: halfway through the release a quarter of that level
        // is left.
        return afterRelease >= 1 ? 0 : level(held) * (1 - afterRelease) * (1 - afterRelease);
    }
};

// An envelope read sample by sample: evaluated every 32 samples and interpolated between,
// which is inaudible and spares an exponential per sample.
class EnvelopeCursor {
public:
    EnvelopeCursor(const Envelope& envelope, double held, double rate)
        : envelope_(envelope), held_(held), rate_(rate) {}

    // Call this exactly once per sample, since the position is counted here and not passed in.
    float Next() {
        // True on the first call too, which fills from_ and step_ before they are used. Each block
        // starts from a fresh envelope value, so rounding errors do not build up over a long note.
        if (index_ % kBlock == 0) {
            from_ = static_cast<float>(envelope_.At(index_ / rate_, held_));
            const float to = static_cast<float>(envelope_.At((index_ + kBlock) / rate_, held_));
            step_ = (to - from_) / kBlock;
        }
        const float value = from_ + step_ * static_cast<float>(index_ % kBlock);
        ++index_;
        return value;
    }

private:
    static constexpr std::size_t kBlock = 32;
    // Held by reference: the envelope must outlive the cursor.
    const Envelope& envelope_;
    double held_;
    double rate_;
    std::size_t index_ = 0;
    float from_ = 0;
    float step_ = 0;
};

// One period of a band-limited sawtooth with as many harmonics as stay below Nyquist.
class SawTable {
public:
    static constexpr int kMaxHarmonics = 40;

    // The table for a frequency, made once per harmonic count and thread: pads and strings
    // play the same few notes again and again.
    static const SawTable& For(double frequency, int sampleRate) {
        // One map per thread needs no lock, and std::map does not move its nodes, so a returned
        // reference stays valid while later tables are added.
        thread_local std::map<int, SawTable> tables;
        // At 44100 samples a second, 2000 Hz allows 22050 / 2000 = 11 harmonics, while 440 Hz
        // would allow 50 and is held to 40. The lower bound keeps at least the fundamental.
        const int harmonics = std::clamp(static_cast<int>(sampleRate / 2.0 / frequency), 1, kMaxHarmonics);
        // The first argument is the key, the second goes to the constructor, which runs only when
        // the key is new.
        return tables.try_emplace(harmonics, harmonics).first->second;
    }

    explicit SawTable(int harmonics) : table_(kSize) {
        for (int i = 0; i < kSize; ++i) {
            double value = 0;
            for (int k = 1; k <= harmonics; ++k) {
                // The sum of sin(kx) / k approaches (π - x) / 2, so the factor 2 / π below scales
                // the falling ramp to run from about 1 to -1.
                value += std::sin(kInstrumentTwoPi * k * i / kSize) / k;
            }
            table_[i] = static_cast<float>(value * 2 / std::numbers::pi);
        }
    }

    // phase in cycles, 0 <= phase < 1.
    float At(double phase) const {
        const double position = phase * kSize;
        const int index = static_cast<int>(position);
        const auto fraction = static_cast<float>(position - index);
        // The mask wraps the neighbour of entry 2047 to entry 0, which works because kSize is a
        // power of two. A phase of 1 would read past the end of the table.
        return table_[index] * (1 - fraction) + table_[(index + 1) & (kSize - 1)] * fraction;
    }

private:
    static constexpr int kSize = 2048;
    std::vector<float> table_;
};

struct NoteSpan {
    std::size_t first = 0;
    std::size_t count = 0;
    double rate = 44100;
};

// A negative start is moved to 0 without shortening the sound. Fractions of a sample are dropped,
// and seconds must not be negative, because the result is unsigned.
NoteSpan SpanOf(const StereoMix& mix, double start, double seconds) {
    return {static_cast<std::size_t>(std::max(0.0, start) * mix.SampleRate()),
            static_cast<std::size_t>(seconds * mix.SampleRate()), static_cast<double>(mix.SampleRate())};
}

void RenderPluck(StereoMix& mix, const Note& note, double frequency, SeededRandom& random) {
    // With sustain at 1 the envelope stays at full level until release; the dying away comes from
    // the loop over the delay line.
    const Envelope envelope{0.002, 10, 1.0, 0.12};
    const NoteSpan span = SpanOf(mix, note.start, note.duration + envelope.release);
    // One period of the note in whole samples: 44100 / 440 gives 100. At least two are kept so
    // that each sample has a neighbour to average with.
    const auto period = std::max<std::size_t>(2, static_cast<std::size_t>(span.rate / frequency));
    std::vector<float> line(period);
    float previous = 0;
    for (float& sample : line) {
        // Mixing each random value with the one before softens the noise that sets the string
        // going.
        previous = static_cast<float>(random.Signed()) * 0.5f + previous * 0.5f;
        sample = previous;
    }
    // Longer strings ring longer: the loss per pass follows the frequency.
    const float loss = static_cast<float>(std::clamp(0.9985 - frequency / 60000.0, 0.985, 0.9985));
    EnvelopeCursor level(envelope, note.duration, span.rate);
    for (std::size_t i = 0; i < span.count; ++i) {
        const std::size_t at = i % period;
        const float value = line[at];
        // Each sample is replaced after it has been read, so the next pass hears it averaged with
        // its neighbour and slightly weaker. High partials fade first. At 440 Hz the loss factor
        // is 0.9985 - 0.0073 = 0.9912 per pass.
        line[at] = (value + line[(at + 1) % period]) * 0.5f * loss;
        mix.Add(span.first + i, value * level.Next() * note.velocity, note.pan);
    }
}

// A sine by rotation: each step turns (cos, sin) by the phase increment, which costs two
// multiplications instead of a sine call.
class SineRotator {
public:
    SineRotator(double frequency, double rate)
        : stepCos_(std::cos(kInstrumentTwoPi * frequency / rate)), stepSin_(std::sin(kInstrumentTwoPi * frequency / rate)) {}

    double Next() {
        const double value = sin_;
        // The sine update still needs the old cosine, so the new one waits in a local. The first
        // value returned is 0, which lets a note start without a step.
        const double nextCos = cos_ * stepCos_ - sin_ * stepSin_;
        sin_ = sin_ * stepCos_ + cos_ * stepSin_;
        cos_ = nextCos;
        return value;
    }

private:
    double stepCos_;
    double stepSin_;
    double cos_ = 1;
    double sin_ = 0;
};

void RenderPiano(StereoMix& mix, const Note& note, double frequency) {
    const Envelope envelope{0.004, 10, 1.0, 0.25};
    const NoteSpan span = SpanOf(mix, note.start, note.duration + envelope.release);
    struct Partial {
        SineRotator sine;
        double level;
        double fade;  // the level's factor per sample
    };
    std::vector<Partial> partials;
    for (int k = 1; k <= 6; ++k) {
        // Stretches the partials as a stiff string does: the first is sharp by a factor of 1.0004,
        // the sixth lies at 6.086 times the base instead of 6.
        const double harmonic = frequency * k * (1 + 0.0004 * k * k);
        // A partial at or above half the sample rate would fold back as a false lower tone, so it
        // is left out.
        if (harmonic < span.rate / 2) {
            // Higher partials start weaker and fade faster: the first decays at 1.8 per second,
            // the sixth at 6.3.
            partials.push_back({SineRotator(harmonic, span.rate), 1 / std::pow(k, 1.4),
                                std::exp(-(0.9 + 0.9 * k) / span.rate)});
        }
    }
    EnvelopeCursor level(envelope, note.duration, span.rate);
    for (std::size_t i = 0; i < span.count; ++i) {
        double value = 0;
        for (Partial& partial : partials) {
            value += partial.sine.Next() * partial.level;
            partial.level *= partial.fade;
        }
        mix.Add(span.first + i, static_cast<float>(value) * 0.6f * level.Next() * note.velocity, note.pan);
    }
}

void RenderMusicBox(StereoMix& mix, const Note& note, double frequency) {
    // Short notes still ring for 1.6 seconds. The decay is built into the formula below, so no
    // Envelope is used.
    const NoteSpan span = SpanOf(mix, note.start, std::max(note.duration, 1.6));
    for (std::size_t i = 0; i < span.count; ++i) {
        const double t = i / span.rate;
        // The depth of the phase modulation. It falls from 2.2 to about 0.18 after half a second,
        // so a bright strike, made bell-like by the 3.5 ratio, settles into a nearly plain sine.
        const double index = 2.2 * std::exp(-5 * t);
        const double value = std::sin(kInstrumentTwoPi * frequency * t + index * std::sin(kInstrumentTwoPi * frequency * 3.5 * t)) +
                             0.25 * std::sin(kInstrumentTwoPi * frequency * 2.0 * t) * std::exp(-4 * t);
        const double attack = std::min(1.0, t / 0.002);
        // Fades the last 50 ms to nothing, so that the end of the span makes no click.
        const double tail = std::min(1.0, (span.count - i) / (span.rate * 0.05));
        mix.Add(span.first + i, static_cast<float>(value * 0.45 * std::exp(-2.4 * t) * attack * tail * note.velocity), note.pan);
    }
}

// Detuned saws through a one-pole low-pass; `vibrato` in cents.
void RenderSaws(StereoMix& mix, const Note& note, double frequency, const Envelope& envelope,
                double cutoff, double vibrato) {
    const NoteSpan span = SpanOf(mix, note.start, note.duration + envelope.release);
    const SawTable& table = SawTable::For(frequency, mix.SampleRate());
    // Offsets of 0.45 %: at 440 Hz the outer voices run at about 438 and 442 Hz and beat against
    // each other.
    const double detunes[] = {-0.0045, 0.0, 0.0045};
    double phases[] = {0.0, 0.33, 0.67};
    // The share of the old filter output kept per sample. A cutoff of 1400 Hz at 44100 gives
    // e^-0.199 = 0.82; a higher cutoff keeps less and sounds brighter.
    const float smoothing = static_cast<float>(std::exp(-kInstrumentTwoPi * cutoff / span.rate));
    float filteredLeft = 0;
    float filteredRight = 0;
    EnvelopeCursor level(envelope, note.duration, span.rate);
    for (std::size_t i = 0; i < span.count; ++i) {
        const double t = i / span.rate;
        // Cents to a frequency factor, to first order: 2^(c/1200) ≈ 1 + c·ln2/1200.
        const double wobble = vibrato == 0 ? 1.0
                                           : 1 + vibrato * 0.000578 * std::sin(kInstrumentTwoPi * 5.4 * t) * std::min(1.0, t / 0.4);
        float voices[3];
        for (int v = 0; v < 3; ++v) {
            phases[v] += frequency * (1 + detunes[v]) * wobble / span.rate;
            // One subtraction is enough while the step is below a whole cycle, and it keeps the
            // phase in the range SawTable::At requires.
            phases[v] -= phases[v] >= 1 ? 1 : 0;
            voices[v] = table.At(phases[v]);
        }
        // One outer voice goes to each side and the middle one to both, which gives the sound its
        // width.
        const float left = voices[0] + voices[1] * 0.7f;
        const float right = voices[2] + voices[1] * 0.7f;
        filteredLeft = left * (1 - smoothing) + filteredLeft * smoothing;
        filteredRight = right * (1 - smoothing) + filteredRight * smoothing;
        const float gain = level.Next() * note.velocity * 0.22f;
        // A pan of 0 leaves both sides at 1; a pan of 1 gives 0.5 on the left and 1.5 on the
        // right, so the far side does not fall silent.
        const float toLeft = (1 - note.pan) * 0.5f + 0.5f;
        const float toRight = (1 + note.pan) * 0.5f + 0.5f;
        mix.AddStereo(span.first + i, filteredLeft * gain * toLeft, filteredRight * gain * toRight);
    }
}

void RenderBass(StereoMix& mix, const Note& note, double frequency) {
    const Envelope envelope{0.006, 0.35, 0.65, 0.08};
    const NoteSpan span = SpanOf(mix, note.start, note.duration + envelope.release);
    EnvelopeCursor level(envelope, note.duration, span.rate);
    for (std::size_t i = 0; i < span.count; ++i) {
        const double phase = kInstrumentTwoPi * frequency * (i / span.rate);
        // tanh keeps the sum of the three harmonics between -1 and 1 and rounds its peaks, which
        // adds further overtones.
        const double value = std::tanh(1.6 * (std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.08 * std::sin(3 * phase)));
        mix.Add(span.first + i, static_cast<float>(value) * 0.55f * level.Next() * note.velocity, note.pan);
    }
}

void RenderFlute(StereoMix& mix, const Note& note, double frequency, SeededRandom& random) {
    const Envelope envelope{0.07, 0.3, 0.85, 0.15};
    const NoteSpan span = SpanOf(mix, note.start, note.duration + envelope.release);
    double phase = 0;
    float breath = 0;
    EnvelopeCursor level(envelope, note.duration, span.rate);
    for (std::size_t i = 0; i < span.count; ++i) {
        const double t = i / span.rate;
        // The vibrato waits 0.2 seconds and reaches its full depth of 0.4 % at 0.5 seconds.
        const double vibrato = 1 + 0.004 * std::sin(kInstrumentTwoPi * 5.2 * t) * std::min(1.0, std::max(0.0, t - 0.2) / 0.3);
        // The phase, in cycles, is summed step by step because the frequency changes; multiplying
        // the changing frequency by t would make the pitch swing wider as the note goes on.
        phase += frequency * vibrato / span.rate;
        breath = static_cast<float>(random.Signed()) * 0.1f + breath * 0.9f;
        const double value = std::sin(kInstrumentTwoPi * phase) + 0.18 * std::sin(2 * kInstrumentTwoPi * phase) + breath * 0.25;
        mix.Add(span.first + i, static_cast<float>(value) * 0.4f * level.Next() * note.velocity, note.pan);
    }
}

// Noise shaped by an exponential decay; `brightness` 0..1 mixes in the first difference
// of the noise, which leans it toward the highs.
void RenderNoiseHit(StereoMix& mix, double start, double seconds, double decay, double brightness,
                    float gain, float pan, SeededRandom& random) {
    const NoteSpan span = SpanOf(mix, start, seconds);
    float previous = 0;
    for (std::size_t i = 0; i < span.count; ++i) {
        const double t = i / span.rate;
        const auto noise = static_cast<float>(random.Signed());
        const float bright = noise - previous;
        previous = noise;
        const auto shaped = static_cast<float>(noise * (1 - brightness) + bright * brightness);
        // The 1 ms ramp avoids a click at the start; decay is the time in seconds in which the
        // noise falls to 1/e.
        mix.Add(span.first + i, shaped * gain * static_cast<float>(std::exp(-t / decay) * std::min(1.0, t / 0.001)), pan);
    }
}

void RenderKick(StereoMix& mix, double start, float velocity, float pan) {
    const NoteSpan span = SpanOf(mix, start, 0.45);
    double phase = 0;
    for (std::size_t i = 0; i < span.count; ++i) {
        const double t = i / span.rate;
        // The pitch drops from 146 Hz towards 46 Hz and is near 83 Hz after 35 ms.
        phase += (46 + 100 * std::exp(-t / 0.035)) / span.rate;
        const double value = std::sin(kInstrumentTwoPi * phase) * std::exp(-t / 0.22) * std::min(1.0, t / 0.001);
        mix.Add(span.first + i, static_cast<float>(value * 0.9 * velocity), pan);
    }
}

void RenderSnareTone(StereoMix& mix, double start, float velocity, float pan) {
    const NoteSpan span = SpanOf(mix, start, 0.2);
    for (std::size_t i = 0; i < span.count; ++i) {
        const double t = i / span.rate;
        // The sine begins at 0 and so needs no attack ramp; by the end of the 0.2 seconds it has
        // decayed to about 2 %.
        mix.Add(span.first + i, static_cast<float>(std::sin(kInstrumentTwoPi * 185 * t) * std::exp(-t / 0.05) * 0.35 * velocity), pan);
    }
}

}  // namespace

// Pitch counts semitones with 69 at 440 Hz: 81 gives 880 Hz and 60 about 261.6 Hz. Fractions give
// the tones between.
double PitchToFrequency(double pitch) { return 440.0 * std::pow(2.0, (pitch - 69) / 12.0); }

void RenderNote(StereoMix& mix, Instrument instrument, const Note& note, SeededRandom& random) {
    const double frequency = PitchToFrequency(note.pitch);
    switch (instrument) {
        case Instrument::Pluck:
            RenderPluck(mix, note, frequency, random);
            return;
        case Instrument::Piano:
            RenderPiano(mix, note, frequency);
            return;
        case Instrument::MusicBox:
            RenderMusicBox(mix, note, frequency);
            return;
        case Instrument::Pad:
            // The braces hold attack, decay, sustain and release. The pad swells over half a
            // second without vibrato; the strings below enter sooner, with a higher cutoff and 9
            // cents of vibrato.
            RenderSaws(mix, note, frequency, {0.5, 1.0, 0.8, 0.8}, 1400, 0);
            return;
        case Instrument::Strings:
            RenderSaws(mix, note, frequency, {0.18, 0.6, 0.85, 0.35}, 2600, 9);
            return;
        case Instrument::Bass:
            RenderBass(mix, note, frequency);
            return;
        case Instrument::Flute:
            RenderFlute(mix, note, frequency, random);
            return;
    }
}

void RenderDrum(StereoMix& mix, Drum drum, double start, float velocity, float pan, SeededRandom& random) {
    // The noise of each drum: how long it sounds, how fast it dies, how bright it is and how
    // loud.
    struct NoiseHit {
        double seconds;
        double decay;
        double brightness;
        float gain;
    };
    switch (drum) {
        case Drum::Kick:
            RenderKick(mix, start, velocity, pan);
            return;
        case Drum::Clap:
            // Three bursts, the last one ringing: hands that do not clap quite together.
            for (int burst = 0; burst < 3; ++burst) {
                // The bursts start at 0, 11 and 22 ms. The first two last 20 ms, so they overlap
                // the next one.
                RenderNoiseHit(mix, start + burst * 0.011, burst == 2 ? 0.25 : 0.02, burst == 2 ? 0.07 : 0.006,
                               0.7, 0.4f * velocity, pan, random);
            }
            return;
        case Drum::Snare:
            // Adds only the tone; the break leads on to the noise below, whereas kick and clap
            // have already returned.
            RenderSnareTone(mix, start, velocity, pan);
            break;
        default:
            break;
    }
    // The last choice takes whatever is not named before it, so a drum added to the enum sounds as
    // a crash until it gets a line here.
    const NoiseHit hit = drum == Drum::Snare       ? NoiseHit{0.3, 0.09, 0.6, 0.45f}
                         : drum == Drum::ClosedHat ? NoiseHit{0.12, 0.025, 1.0, 0.25f}
                         : drum == Drum::OpenHat   ? NoiseHit{0.6, 0.16, 1.0, 0.2f}
                         : drum == Drum::Shaker    ? NoiseHit{0.1, 0.03, 1.0, 0.14f}
                                                   : NoiseHit{2.2, 0.6, 0.9, 0.22f};  // crash
    RenderNoiseHit(mix, start, hit.seconds, hit.decay, hit.brightness, hit.gain * velocity, pan, random);
}

}  // namespace tarveny
