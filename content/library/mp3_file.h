#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/sound/mp3_encoder.h"

namespace tarveny {

// An MP3 file of interleaved 16-bit PCM at a constant bit rate: bare frames, as core's
// Mp3Encoder writes them. Throws std::runtime_error when the encoder refuses.
std::vector<uint8_t> EncodeMp3File(std::span<const int16_t> pcm, int sampleRate, Mp3ChannelMode mode,
                                   int bitrateKbps);

}  // namespace tarveny
