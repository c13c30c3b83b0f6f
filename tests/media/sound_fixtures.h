#pragma once

#include <cstdint>
#include <vector>

#include "tests/support/test_sound_files.h"

namespace tarveny::test {

// Sounds made in code for the sound tests (the sound files are in tests/support).

// A sine of the frequency and amplitude, the same in every channel, interleaved.
std::vector<int16_t> MakeSine(double frequency, int sampleRate, int channels, int64_t frames,
                              double amplitude = 12000.0);
std::vector<uint8_t> ToBytes(const std::vector<int16_t>& samples);
std::vector<int16_t> ToSamples(const std::vector<uint8_t>& bytes);

// A LIST chunk whose text holds the letters "data".
TestChunk ListChunkWithDataLetters();

// The frequency of a sound from its rising zero crossings (channel 0 of interleaved samples).
double MeasureFrequency(const std::vector<int16_t>& samples, int channels, int sampleRate);

}  // namespace tarveny::test
