#pragma once

#include <cstdint>
#include <optional>

#include "authoring/swf/swf_mp3_encoder.h"
#include "authoring/swf/swf_tag.h"
#include "core/swf/swf_sound_format.h"

namespace tarveny {

// How StartSound plays an event sound (SOUNDINFO, without an envelope).
struct SwfSoundInfo {
    bool syncStop = false;
    bool syncNoMultiple = false;
    std::optional<uint32_t> inPoint;
    std::optional<uint32_t> outPoint;
    std::optional<uint16_t> loopCount;
};

// DefineSound of MP3 data: id, the format byte (MP3, rate, 16-bit, channels), the sample
// count, the encoder delay as seek samples, then the frames. Always the long header.
SwfTag DefineSound(uint16_t id, const Mp3Audio& audio);

SwfTag StartSound(uint16_t id, const SwfSoundInfo& info = {});

// The SWF code of an MP3 rate: 1 for 11025, 2 for 22050, 3 for 44100 Hz; throws
// std::invalid_argument for any other.
uint8_t SwfMp3RateCode(int32_t sampleRate);

// The flags byte of the MP3 audio (16-bit, as every MP3 decodes to); throws
// std::invalid_argument for a rate SwfMp3RateCode refuses.
uint8_t SwfMp3SoundFlags(const Mp3Audio& audio);

}  // namespace tarveny
