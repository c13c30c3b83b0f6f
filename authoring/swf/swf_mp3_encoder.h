#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/sound/mp3_frames.h"

namespace tarveny {

// MP3 data as SWF sound tags carry it: bare frames, no ID3 tag, no Xing/Info frame.
struct Mp3Audio {
    std::vector<uint8_t> bytes;
    std::vector<Mp3Frame> frames;
    int32_t sampleRate = 0;
    uint8_t channels = 0;
    // Samples per channel of the PCM that was encoded.
    uint32_t sampleCount = 0;
    // Samples per channel in each frame: 1152 at 44100 Hz, 576 below.
    uint32_t samplesPerFrame = 0;
    // Samples the encoder put before the first real one; a player skips them.
    uint16_t encoderDelay = 0;
};

enum class Mp3Channels : uint8_t {
    Mono = 1,
    Stereo = 2,
};

struct SwfMp3Settings {
    // 11025, 22050 or 44100: the MP3 rates a SWF sound can name.
    int32_t sampleRate = 22050;
    Mp3Channels channels = Mp3Channels::Mono;
    int32_t bitrateKbps = 64;
};

// Encodes 16-bit PCM into MP3 for SWF sounds, through core's Mp3Encoder at a constant bit
// rate, stereo as joint stereo. Misuse throws std::invalid_argument (another sample rate
// or bit rate, PCM not a whole number of sample frames); an encoder failure throws
// std::runtime_error.
class SwfMp3Encoder {
public:
    explicit SwfMp3Encoder(const SwfMp3Settings& settings);

    // Interleaved samples for stereo (left, right, left, ...).
    Mp3Audio Encode(std::span<const int16_t> pcm) const;

private:
    SwfMp3Settings settings_;
};

}  // namespace tarveny
