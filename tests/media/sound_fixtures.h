#pragma once

#include <cstdint>
#include <vector>

#include "tests/support/sine_signal.h"
#include "tests/support/test_sound_files.h"

namespace tarveny::test {

// Sounds made in code for the sound tests (the sound files and sines are in tests/support).

std::vector<uint8_t> ToBytes(const std::vector<int16_t>& samples);
std::vector<int16_t> ToSamples(const std::vector<uint8_t>& bytes);

// A LIST chunk whose text holds the letters "data".
TestChunk ListChunkWithDataLetters();

}  // namespace tarveny::test
