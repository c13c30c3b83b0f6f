#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/swf/swf_sound_format.h"

namespace tarveny {

// The one format every sound of a movie is brought to and mixed in.
inline constexpr int32_t kMixRate = 44100;
inline constexpr int kMixChannels = 2;

// Samples of 16-bit PCM that a movie stores uncompressed (formats 0 and 3, read as
// little-endian; 8-bit samples are unsigned), appended as interleaved 16-bit samples of
// the source's channels. A trailing piece of a sample frame is ignored.
void AppendUncompressedPcm(std::span<const uint8_t> bytes, const SwfSoundFormat& format,
                           std::vector<int16_t>& interleaved);

// Mono becomes stereo by copying the channel; stereo is kept.
std::vector<int16_t> ToStereo(std::span<const int16_t> interleaved, int channels);

// The first sample frame of a movie frame at the mixing rate: frame n starts at
// floor(n * 44100 / frame rate), so the frames' shares add up to the rate and never drift.
int64_t MixFrameStart(int64_t frame, double frameRate);

}  // namespace tarveny
