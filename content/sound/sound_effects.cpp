/*
 * Synthesizes short sound effects from formulas and returns them as mono 16-bit samples.
 * RenderSoundEffect sizes a mix with LengthOf, seeds a generator from the effect and hands both to
 * the matching painter, then fades the end and converts. Most pitched effects are built from
 * AddGlide, which takes pitch and loudness as functions of time, while the laugh filters its own
 * buzz and the drum roll and doorbell borrow the instruments' voices. Start times and lengths
 * inside a painter have to fit within the length given by LengthOf.
 */
#include "content/sound/sound_effects.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "content/sound/instruments.h"
#include "content/sound/seeded_random.h"
#include "content/sound/stereo_mix.h"

namespace tarveny {
namespace {

constexpr double kEffectTwoPi = 2 * std::numbers::pi;

// A two-pole resonator (band-pass) for the vowel of the laugh.
class Resonator {
public:
    Resonator(double frequency, double bandwidth, double rate) {
        // A wider bandwidth gives a smaller radius and a faster decay. Any positive bandwidth
        // keeps it below 1, which the feedback needs in order to die away; 110 Hz at 44100 samples
        // a second gives about 0.992.
        const double radius = std::exp(-std::numbers::pi * bandwidth / rate);
        a1_ = 2 * radius * std::cos(kEffectTwoPi * frequency / rate);
        a2_ = -radius * radius;
        // Shrinks the input as the resonance sharpens, to offset the build-up from the feedback.
        gain_ = 1 - radius;
    }

    double Process(double input) {
        const double output = gain_ * input + a1_ * y1_ + a2_ * y2_;
        // The older sample must be shifted before y1_ is overwritten, or both delays would hold
        // the same value.
        y2_ = y1_;
        y1_ = output;
        return output;
    }

private:
    double a1_ = 0;
    double a2_ = 0;
    double gain_ = 0;
    double y1_ = 0;
    double y2_ = 0;
};

// A tone whose frequency follows a curve over its own time: for sweeps, chirps, springs.
void AddGlide(StereoMix& mix, double start, double seconds, const std::function<double(double)>& frequency,
              const std::function<double(double)>& level, double secondHarmonic = 0.15) {
    const double rate = mix.SampleRate();
    const auto first = static_cast<std::size_t>(start * rate);
    const auto count = static_cast<std::size_t>(seconds * rate);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = i / rate;
        // Phase is summed in cycles, sample by sample, because the frequency changes. Multiplying
        // the current frequency by the elapsed time would bend the pitch wrongly during a sweep.
        phase += frequency(t) / rate;
        // Ramps of 4 ms at both ends prevent clicks whatever the level curve does: at 2 ms the
        // factor is 0.5.
        const double edge = std::min({1.0, t / 0.004, (seconds - t) / 0.004});
        const double value = std::sin(kEffectTwoPi * phase) + secondHarmonic * std::sin(2 * kEffectTwoPi * phase);
        mix.Add(first + i, static_cast<float>(value * level(t) * edge), 0);
    }
}

// A short filtered noise burst: one clap of the applause.
void AddClap(StereoMix& mix, double start, float gain, SeededRandom& random) {
    const double rate = mix.SampleRate();
    const auto first = static_cast<std::size_t>(start * rate);
    const auto count = static_cast<std::size_t>(0.03 * rate);
    float low = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = i / rate;
        const auto noise = static_cast<float>(random.Signed());
        // A running average keeps the low part of the noise, and subtracting it below leaves the
        // bright part. By the end of the 30 ms the decay has fallen to exp(-5), under 1 percent,
        // so the cut is not heard.
        low = low * 0.6f + noise * 0.4f;
        mix.Add(first + i, (noise - low) * gain * static_cast<float>(std::exp(-t / 0.006)), 0);
    }
}

// Scatters 520 possible claps evenly over the time and thins them at both ends, so the crowd
// swells and dies away by density as well as by chance loudness.
void Applause(StereoMix& mix, SeededRandom& random) {
    const double seconds = 3.2;
    for (int clap = 0; clap < 520; ++clap) {
        const double t = random.Unit() * seconds;
        // The chance that a clap is kept: 0.5 at 0.175 seconds, 1 through the middle, and back to
        // 0.5 at 2.65. On average about 400 of the 520 remain.
        const double swell = std::min({1.0, t / 0.35, (seconds - t) / 1.1});
        if (random.Unit() < swell) {
            AddClap(mix, t, static_cast<float>(random.Between(0.3, 1.0)), random);
        }
    }
}

void DrumRoll(StereoMix& mix, SeededRandom& random) {
    // The strokes come faster and louder towards the crash.
    for (double t = 0; t < 2.2; t += 0.065 - 0.02 * t / 2.2) {
        // The gap between strokes shrinks from 65 ms towards 45 ms while the velocity grows from
        // 0.25 towards 0.85.
        RenderDrum(mix, Drum::Snare, t, static_cast<float>(0.25 + 0.6 * t / 2.2), 0, random);
    }
    // Kick and crash land together just after the last stroke, leaving about two seconds of the
    // mix for the crash to ring.
    RenderDrum(mix, Drum::Kick, 2.3, 1.0f, 0, random);
    RenderDrum(mix, Drum::Crash, 2.3, 1.0f, 0, random);
}

void BirdChirp(StereoMix& mix) {
    const double starts[] = {0.05, 0.22, 0.36, 0.9, 1.05, 1.2, 1.34};
    for (std::size_t i = 0; i < std::size(starts); ++i) {
        // Every third chirp is longer, and the peak alternates between 3600 and 3900 Hz, so the
        // song doesn't sound mechanical.
        const double length = i % 3 == 2 ? 0.16 : 0.1;
        const double top = 3600 + 300 * static_cast<double>(i % 2);
        // Pitch and loudness follow the same half sine: each chirp rises from 2400 Hz to its peak
        // at the middle and falls back as it fades.
        AddGlide(mix, starts[i], length,
                 [length, top](double t) { return 2400 + (top - 2400) * std::sin(std::numbers::pi * t / length); },
                 [length](double t) { return 0.5 * std::sin(std::numbers::pi * t / length); }, 0.1);
    }
}

// Two calls, each a higher note and then a lower one. The second note starts 0.26 seconds after
// the first, which lasts 0.22, so they never overlap.
void Cuckoo(StereoMix& mix) {
    for (const double start : {0.1, 0.9}) {
        AddGlide(mix, start, 0.22, [](double) { return 700.0; },
                 [](double t) { return 0.6 * std::min(1.0, t / 0.02) * std::exp(-t * 4); }, 0.25);
        AddGlide(mix, start + 0.26, 0.34, [](double) { return 575.0; },
                 [](double t) { return 0.6 * std::min(1.0, t / 0.02) * std::exp(-t * 3); }, 0.25);
    }
}

void Boing(StereoMix& mix) {
    // The spring is a 9 Hz wobble around a slowly rising pitch. It starts near 110 Hz either way
    // and shrinks to about 3 Hz by the end.
    AddGlide(mix, 0.02, 1.4,
             [](double t) { return 170 + 70 * t + 110 * std::sin(kEffectTwoPi * 9 * t) * std::exp(-2.6 * t); },
             [](double t) { return 0.8 * std::exp(-1.8 * t); }, 0.4);
}

void SlideWhistle(StereoMix& mix, SeededRandom& random) {
    AddGlide(mix, 0.02, 1.3,
             [](double t) {
                 // The two halves meet at 1600 Hz when t is 0.7, so the pitch has no jump; it then
                 // falls to 700 Hz at 1.3 seconds.
                 const double sweep = t < 0.7 ? 500 + 1100 * std::sin(std::numbers::pi / 2 * t / 0.7)
                                              : 1600 - 900 * (t - 0.7) / 0.6;
                 return sweep * (1 + 0.012 * std::sin(kEffectTwoPi * 6 * t));
             },
             [](double t) { return 0.55 * std::min(1.0, t / 0.05); }, 0.05);
    // A faint layer of noise under the tone gives the whistle its breath.
    for (std::size_t i = 0; i < static_cast<std::size_t>(1.3 * mix.SampleRate()); ++i) {
        mix.Add(i, static_cast<float>(random.Signed() * 0.015), 0);
    }
}

// A struck bell: inharmonic partials, the low ones ringing longest.
void AddBellStrike(StereoMix& mix, double start, double pitch) {
    const double base = PitchToFrequency(pitch);
    const double ratios[] = {0.5, 1.0, 1.19, 1.56, 2.0, 2.51, 3.01};
    const double levels[] = {0.35, 1.0, 0.6, 0.45, 0.4, 0.25, 0.2};
    for (std::size_t p = 0; p < std::size(ratios); ++p) {
        // Higher partials die sooner: the lowest, at ratio 0.5, has a time constant of 2 seconds,
        // the highest about 0.6.
        const double decay = 2.2 / (0.6 + ratios[p]);
        AddGlide(mix, start, 3.0, [f = base * ratios[p]](double) { return f; },
                 [level = levels[p] * 0.3, decay](double t) { return level * std::exp(-t / decay); }, 0);
    }
}

// Feeds a buzz and some breath noise through three resonators side by side, which shape them into
// a vowel. The filters keep their state across syllables, so the sound flows from one to the next.
void Laugh(StereoMix& mix, SeededRandom& random) {
    const double rate = mix.SampleRate();
    Resonator first(760, 110, rate);
    Resonator second(1180, 140, rate);
    Resonator third(2500, 200, rate);
    constexpr int kSyllables = 6;
    const double syllable = 0.19;
    const auto count = static_cast<std::size_t>((kSyllables * syllable + 0.3) * rate);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = i / rate;
        // Held at the last syllable after 1.14 seconds. The time within it then runs past both
        // windows below, the source falls silent, and the final 0.3 seconds let the resonators
        // ring out.
        const int index = std::min(kSyllables - 1, static_cast<int>(t / syllable));
        const double inSyllable = t - index * syllable;
        // The voice sounds from 35 to 150 ms of each syllable, swelling and fading as a half sine.
        // The breath covers the first 50 ms, so it leads in and briefly overlaps.
        const double voiced = inSyllable > 0.035 && inSyllable < 0.15 ? std::sin(std::numbers::pi * (inSyllable - 0.035) / 0.115) : 0;
        const double breath = inSyllable < 0.05 ? 0.25 * std::sin(std::numbers::pi * inSyllable / 0.05) : 0;
        // Sinks from 290 to 220 Hz over the whole laugh, with a rise of up to 25 Hz inside each
        // syllable.
        const double pitch = 290 - 70 * t / (kSyllables * syllable) + 25 * std::sin(std::numbers::pi * inSyllable / syllable);
        phase += pitch / rate;
        const double pulse = 2 * (phase - std::floor(phase)) - 1;  // the voice's buzz
        const double source = pulse * voiced + random.Signed() * breath;
        const double vowel = first.Process(source) * 1.0 + second.Process(source) * 0.6 + third.Process(source) * 0.2;
        mix.Add(i, static_cast<float>(vowel), 0);
    }
}

void WolfWhistle(StereoMix& mix) {
    AddGlide(mix, 0.05, 0.4, [](double t) { return 1000 + 1700 * std::pow(t / 0.4, 0.6); },
             [](double t) { return 0.6 * std::min(1.0, t / 0.05); }, 0.05);
    // The second whistle climbs to 2900 Hz in 0.3 seconds, then drops to 900 Hz; both branches
    // agree at the turn.
    AddGlide(mix, 0.62, 0.75,
             [](double t) { return t < 0.3 ? 1000 + 1900 * t / 0.3 : 2900 - 2000 * (t - 0.3) / 0.45; },
             [](double t) { return 0.6 * std::min(1.0, t / 0.05); }, 0.05);
}

double LengthOf(SoundEffect effect) {
    switch (effect) {
        case SoundEffect::Applause:
            return 3.3;
        case SoundEffect::DrumRoll:
            return 4.4;
        case SoundEffect::Bell:
            return 4.4;
        case SoundEffect::DoorBell:
            return 3.0;
        default:
            return 1.8;
    }
}

}  // namespace

std::vector<int16_t> RenderSoundEffect(SoundEffect effect, int sampleRate) {
    StereoMix mix(sampleRate, LengthOf(effect));
    // The seed depends only on the effect, so an effect draws the same random numbers each time it
    // is rendered.
    SeededRandom random(static_cast<uint32_t>(effect) * 7919u);
    switch (effect) {
        case SoundEffect::Applause:
            Applause(mix, random);
            break;
        case SoundEffect::DrumRoll:
            DrumRoll(mix, random);
            break;
        case SoundEffect::BirdChirp:
            BirdChirp(mix);
            break;
        case SoundEffect::Cuckoo:
            Cuckoo(mix);
            break;
        case SoundEffect::Boing:
            Boing(mix);
            break;
        case SoundEffect::SlideWhistle:
            SlideWhistle(mix, random);
            break;
        case SoundEffect::Bell:
            AddBellStrike(mix, 0.0, 72);
            AddBellStrike(mix, 1.3, 67);
            break;
        case SoundEffect::DoorBell:
            RenderNote(mix, Instrument::MusicBox, {0.0, 1.0, 76, 1.0f, 0}, random);
            RenderNote(mix, Instrument::MusicBox, {0.7, 2.0, 72, 1.0f, 0}, random);
            break;
        case SoundEffect::Laugh:
            Laugh(mix, random);
            break;
        case SoundEffect::WolfWhistle:
            WolfWhistle(mix);
            break;
    }
    // Brings whatever is still ringing down to silence, so the cut at the end of the mix doesn't
    // click.
    mix.FadeOut(0.05);
    return mix.ToMonoPcm16(0.8f);
}

}  // namespace tarveny
