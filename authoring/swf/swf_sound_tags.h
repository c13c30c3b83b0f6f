#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "authoring/swf/swf_mp3_encoder.h"
#include "authoring/swf/swf_tag.h"
#include "core/swf/swf_sound_format.h"
#include "core/swf/swf_sound_info.h"

namespace tarveny {

// DefineSound of MP3 data: id, the format byte (MP3, rate, 16-bit, channels), the sample
// count, the encoder delay as seek samples, then the frames. Always the long header.
SwfTag DefineSound(uint16_t id, const Mp3Audio& audio);

// DefineSound of uncompressed little-endian PCM (format 3): 16-bit samples, interleaved
// when stereo, at the nearest of the format's rates; 8-bit formats keep each sample's high
// byte, offset to unsigned as the format stores it. Throws std::invalid_argument for PCM
// that is not a whole number of sample frames.
SwfTag DefineSoundPcm(uint16_t id, const SwfSoundFormat& format, std::span<const int16_t> pcm);

// DefineSound of data already coded in the format its flags byte names (ADPCM, Nellymoser,
// Speex or any other), with the sample count as stated; the data is written as it is.
SwfTag DefineSoundCoded(uint16_t id, uint8_t soundFlags, uint32_t sampleCount,
                        std::span<const uint8_t> data);

// SoundStreamHead2 of a stream of coded blocks of a format other than MP3 (which has a
// latency field): the flags byte and the samples each frame's block holds.
SwfTag SoundStreamHeadCoded(uint8_t soundFlags, uint16_t samplesPerBlock);
// SoundStreamBlock of coded data as it is.
SwfTag SoundStreamBlockCoded(std::span<const uint8_t> data);

SwfTag StartSound(uint16_t id, const SwfSoundInfo& info = {});

// A sound a button plays on one of its transitions.
struct SwfButtonSound {
    uint16_t soundId = 0;
    SwfSoundInfo info;
};

// DefineButtonSound: the sounds of the transitions idle from over-up, over-up from idle,
// over-down from over-up and over-up from over-down, in that order; none for a transition
// without a sound.
SwfTag DefineButtonSound(uint16_t buttonId,
                         const std::array<std::optional<SwfButtonSound>, 4>& transitions);

// The SWF code of an MP3 rate: 1 for 11025, 2 for 22050, 3 for 44100 Hz; throws
// std::invalid_argument for any other.
uint8_t SwfMp3RateCode(int32_t sampleRate);

// The flags byte of the MP3 audio (16-bit, as every MP3 decodes to); throws
// std::invalid_argument for a rate SwfMp3RateCode refuses.
uint8_t SwfMp3SoundFlags(const Mp3Audio& audio);

}  // namespace tarveny
