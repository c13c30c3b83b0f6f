#pragma once

#include <cstdint>
#include <vector>

namespace tarveny::test {

// 16-bit PCM of a sine tone at half volume, interleaved when stereo (the right channel an
// octave higher, so the channels differ).
std::vector<int16_t> MakeTestTone(int sampleRate, int channels, double seconds,
                                  double frequency = 440.0);

}  // namespace tarveny::test
