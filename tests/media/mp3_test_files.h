#pragma once

#include <cstdint>
#include <vector>

namespace tarveny::test {

// MP3 bytes made by our encoder from a sine (interleaved samples, 1 or 2 channels).
std::vector<uint8_t> EncodeMp3(const std::vector<int16_t>& samples, int sampleRate, int channels);

}  // namespace tarveny::test
