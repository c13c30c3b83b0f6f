#include "tests/media/sound_fixtures.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace tarveny::test {

std::vector<int16_t> MakeSine(double frequency, int sampleRate, int channels, int64_t frames,
                              double amplitude) {
    std::vector<int16_t> samples;
    samples.reserve(static_cast<size_t>(frames * channels));
    for (int64_t i = 0; i < frames; ++i) {
        const double value = amplitude * std::sin(2 * std::numbers::pi * frequency * i / sampleRate);
        for (int channel = 0; channel < channels; ++channel) {
            samples.push_back(static_cast<int16_t>(std::lround(value)));
        }
    }
    return samples;
}

std::vector<uint8_t> ToBytes(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> bytes(samples.size() * 2);
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

std::vector<int16_t> ToSamples(const std::vector<uint8_t>& bytes) {
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

TestChunk ListChunkWithDataLetters() {
    const std::string text("INFOICMT\x0e\0\0\0some data here", 26);
    return {"LIST", std::vector<uint8_t>(text.begin(), text.end()), std::nullopt};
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
    if (crossings < 2) {
        return 0.0;
    }
    return (crossings - 1) * static_cast<double>(sampleRate) / static_cast<double>(last - first);
}

}  // namespace tarveny::test
