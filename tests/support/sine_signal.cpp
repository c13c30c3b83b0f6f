/*
 * Makes a 16-bit sine and measures the frequency of one, so that sound can be checked by its pitch
 * after processing. The measurement counts whole periods between the first and last rising
 * crossings, so silence before or after the sound does not change it.
 */
#include "tests/support/sine_signal.h"

#include <cmath>
#include <numbers>

namespace tarveny::test {

std::vector<int16_t> MakeSine(double frequency, int sampleRate, int channels, int64_t frames,
                              double amplitude) {
    std::vector<int16_t> samples;
    samples.reserve(static_cast<size_t>(frames * channels));
    for (int64_t i = 0; i < frames; ++i) {
        // The phase comes from the frame index, so rounding errors do not add up over a long
        // signal.
        const double value = amplitude * std::sin(2 * std::numbers::pi * frequency * i / sampleRate);
        for (int channel = 0; channel < channels; ++channel) {
            samples.push_back(static_cast<int16_t>(std::lround(value)));
        }
    }
    return samples;
}

double MeasureFrequency(const std::vector<int16_t>& samples, int channels, int sampleRate) {
    // A crossing counts only after the sound went clearly below zero, so the quiet noise
    // of an encoder's delay adds none.
    constexpr int kArmLevel = -1000;
    int64_t first = -1;
    int64_t last = -1;
    int crossings = 0;
    bool armed = false;
    const auto frames = static_cast<int64_t>(samples.size() / channels);
    for (int64_t i = 0; i < frames; ++i) {
        const int sample = samples[i * channels];
        // A sine starting at 0 is not armed yet, so its first frame is no crossing.
        if (sample < kArmLevel) {
            armed = true;
        } else if (armed && sample >= 0) {
            armed = false;
            if (first < 0) {
                first = i;
            }
            last = i;
            ++crossings;
        }
    }
    // One crossing bounds no period.
    if (crossings < 2) {
        return 0.0;
    }
    // Crossings at frames 100, 200 and 300 at 48000 Hz span two periods in 200 frames: 2 * 48000 /
    // 200 = 480 Hz.
    return (crossings - 1) * static_cast<double>(sampleRate) / static_cast<double>(last - first);
}

}  // namespace tarveny::test
