#include "tests/support/test_sound_files.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/sound/mp3_encoder.h"
#include "tests/support/temp_folder.h"

namespace tarveny::test {
namespace {

void AppendTestWav32(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

void AppendTestWav16(std::vector<uint8_t>& bytes, uint16_t value) {
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

}  // namespace

std::vector<uint8_t> EncodeMp3(const std::vector<int16_t>& samples, int sampleRate, int channels) {
    Mp3Encoder encoder;
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(encoder.Open(sampleRate, channels == 2 ? Mp3ChannelMode::Stereo : Mp3ChannelMode::Mono));
    EXPECT_TRUE(encoder.Encode(samples, bytes));
    EXPECT_TRUE(encoder.Finish(bytes));
    return bytes;
}

TestChunk FormatChunk(uint16_t formatTag, uint16_t channels, uint32_t sampleRate,
                      uint16_t bitsPerSample, uint32_t size) {
    std::vector<uint8_t> body;
    const uint16_t blockAlign = static_cast<uint16_t>(channels * ((bitsPerSample + 7) / 8));
    AppendTestWav16(body, formatTag);
    AppendTestWav16(body, channels);
    AppendTestWav32(body, sampleRate);
    AppendTestWav32(body, sampleRate * blockAlign);
    AppendTestWav16(body, blockAlign);
    AppendTestWav16(body, bitsPerSample);
    AppendTestWav16(body, 0);
    body.resize(size);
    return {"fmt ", body, std::nullopt};
}

TestChunk DataChunk(std::vector<uint8_t> bytes) {
    return {"data", std::move(bytes), std::nullopt};
}

std::vector<uint8_t> MakeRiffFile(const std::vector<TestChunk>& chunks, const std::string& form) {
    std::vector<uint8_t> bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0};
    bytes.insert(bytes.end(), form.begin(), form.end());
    for (const TestChunk& chunk : chunks) {
        bytes.insert(bytes.end(), chunk.id.begin(), chunk.id.end());
        AppendTestWav32(bytes, chunk.declaredSize.value_or(static_cast<uint32_t>(chunk.body.size())));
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

}  // namespace tarveny::test
