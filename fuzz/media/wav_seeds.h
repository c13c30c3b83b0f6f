#pragma once

#include "fuzz/support/fuzz_support.h"

namespace tarveny::fuzz {

// WAV files written by WaveFile (16-bit stereo, 8-bit mono), and edits of them: a LIST
// chunk holding the letters "data" before the samples, an odd data size with its pad
// byte, a data size past the end, and a cut inside the format chunk.
Seeds MakeWavSeeds();

}  // namespace tarveny::fuzz
