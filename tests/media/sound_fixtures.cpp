#include "tests/media/sound_fixtures.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "tests/support/temp_folder.h"

namespace tarveny::test {
namespace {

void Append32(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

void Append16(std::vector<uint8_t>& bytes, uint16_t value) {
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

}  // namespace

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

TestChunk FormatChunk(uint16_t formatTag, uint16_t channels, uint32_t sampleRate,
                      uint16_t bitsPerSample, uint32_t size) {
    std::vector<uint8_t> body;
    const uint16_t blockAlign = static_cast<uint16_t>(channels * ((bitsPerSample + 7) / 8));
    Append16(body, formatTag);
    Append16(body, channels);
    Append32(body, sampleRate);
    Append32(body, sampleRate * blockAlign);
    Append16(body, blockAlign);
    Append16(body, bitsPerSample);
    Append16(body, 0);
    body.resize(size);
    return {"fmt ", body, std::nullopt};
}

TestChunk DataChunk(std::vector<uint8_t> bytes) {
    return {"data", std::move(bytes), std::nullopt};
}

TestChunk ListChunkWithDataLetters() {
    const std::string text("INFOICMT\x0e\0\0\0some data here", 26);
    return {"LIST", std::vector<uint8_t>(text.begin(), text.end()), std::nullopt};
}

std::vector<uint8_t> MakeRiffFile(const std::vector<TestChunk>& chunks, const std::string& form) {
    std::vector<uint8_t> bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0};
    bytes.insert(bytes.end(), form.begin(), form.end());
    for (const TestChunk& chunk : chunks) {
        bytes.insert(bytes.end(), chunk.id.begin(), chunk.id.end());
        Append32(bytes, chunk.declaredSize.value_or(static_cast<uint32_t>(chunk.body.size())));
        bytes.insert(bytes.end(), chunk.body.begin(), chunk.body.end());
        if (chunk.body.size() % 2 != 0) {
            bytes.push_back(0);
        }
    }
    const auto riffSize = static_cast<uint32_t>(bytes.size() - 8);
    std::memcpy(&bytes[4], &riffSize, 4);
    return bytes;
}

std::vector<uint8_t> MakeWav(int sampleRate, int channels, int bitsPerSample,
                             const std::vector<uint8_t>& data) {
    return MakeRiffFile({FormatChunk(1, static_cast<uint16_t>(channels),
                                     static_cast<uint32_t>(sampleRate),
                                     static_cast<uint16_t>(bitsPerSample)),
                         DataChunk(data)});
}

void WriteWav(const std::string& path, int sampleRate, int channels, int bitsPerSample,
              const std::vector<uint8_t>& data) {
    WriteTestFile(path, MakeWav(sampleRate, channels, bitsPerSample, data));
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
