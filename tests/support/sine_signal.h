#pragma once

#include <cstdint>
#include <vector>

namespace tarveny::test {

// A sine of the frequency and amplitude, the same in every channel, interleaved.
std::vector<int16_t> MakeSine(double frequency, int sampleRate, int channels, int64_t frames,
                              double amplitude = 12000.0);

// The frequency of a sound from its rising zero crossings (channel 0 of interleaved samples).
double MeasureFrequency(const std::vector<int16_t>& samples, int channels, int sampleRate);

}  // namespace tarveny::test
