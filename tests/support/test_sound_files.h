#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarveny::test {

// Sound files made in code for the tests of every layer.

// MP3 bytes made by our encoder from 16-bit samples (interleaved, 1 or 2 channels).
std::vector<uint8_t> EncodeMp3(const std::vector<int16_t>& samples, int sampleRate, int channels);

// One RIFF chunk; a declared size, when given, replaces the body's true size.
struct TestChunk {
    std::string id;
    std::vector<uint8_t> body;
    std::optional<uint32_t> declaredSize;
};

// A "fmt " chunk of the given size (16 or 18 bytes, or less for a damaged one).
TestChunk FormatChunk(uint16_t formatTag, uint16_t channels, uint32_t sampleRate,
                      uint16_t bitsPerSample, uint32_t size = 16);
TestChunk DataChunk(std::vector<uint8_t> bytes);

// "RIFF" size "WAVE" and the chunks, each padded to an even size.
std::vector<uint8_t> MakeRiffFile(const std::vector<TestChunk>& chunks,
                                  const std::string& form = "WAVE");
// A plain PCM WAV file.
std::vector<uint8_t> MakeWav(int sampleRate, int channels, int bitsPerSample,
                             const std::vector<uint8_t>& data);
void WriteWav(const std::string& path, int sampleRate, int channels, int bitsPerSample,
              const std::vector<uint8_t>& data);

}  // namespace tarveny::test
