#pragma once

#include "fuzz/support/fuzz_support.h"

namespace tarveny::fuzz {

// Short MP3 streams made by our encoder (mono and stereo, at 11025, 22050 and 44100 Hz),
// and the same streams behind an ID3v2 tag, an "AiD\1" album header and junk bytes, and
// cut inside a frame.
Seeds MakeMp3Seeds();

}  // namespace tarveny::fuzz
