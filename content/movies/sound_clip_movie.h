#pragma once

#include <cstdint>
#include <vector>

#include "authoring/swf/swf_mp3_encoder.h"
#include "content/art/vector_art.h"

namespace tarveny {

struct SoundClipDesign {
    VectorArt icon;  // shown while it waits for a click, and while editing
    Mp3Audio sound;
};

// The decoration movie of a sound clip or voice: one MP3 DefineSound and the placeholders
// "type" and "delay". With type & 2 it shows its icon and plays on a click, else it plays
// after the delay in seconds; type & 1 plays once, else it loops. Playing calls
// _root.kvSound(this). Leaving the photo (kvOn back to kOff) stops the sound.
std::vector<uint8_t> BuildSoundClipMovie(const SoundClipDesign& design);

}  // namespace tarveny
