#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarveny::test {

// Sounds and WAV files made in code for the sound tests.

// A sine of the frequency and amplitude, the same in every channel, interleaved.
std::vector<int16_t> MakeSine(double frequency, int sampleRate, int channels, int64_t frames,
                              double amplitude = 12000.0);
std::vector<uint8_t> ToBytes(const std::vector<int16_t>& samples);
std::vector<int16_t> ToSamples(const std::vector<uint8_t>& bytes);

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
// A LIST chunk whose text holds the letters "data".
TestChunk ListChunkWithDataLetters();

// "RIFF" size "WAVE" and the chunks, each padded to an even size.
std::vector<uint8_t> MakeRiffFile(const std::vector<TestChunk>& chunks,
                                  const std::string& form = "WAVE");
// A plain PCM WAV file.
std::vector<uint8_t> MakeWav(int sampleRate, int channels, int bitsPerSample,
                             const std::vector<uint8_t>& data);
void WriteWav(const std::string& path, int sampleRate, int channels, int bitsPerSample,
              const std::vector<uint8_t>& data);

// The frequency of a sound from its rising zero crossings (channel 0 of interleaved samples).
double MeasureFrequency(const std::vector<int16_t>& samples, int channels, int sampleRate);

}  // namespace tarveny::test
