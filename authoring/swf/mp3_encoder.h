#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tarveny {

// One MPEG audio frame inside Mp3Audio::bytes.
struct Mp3Frame {
    std::size_t offset = 0;
    std::size_t size = 0;
};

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

struct Mp3EncoderSettings {
    // 11025, 22050 or 44100: the MP3 rates a SWF sound can name.
    int32_t sampleRate = 22050;
    Mp3Channels channels = Mp3Channels::Mono;
    int32_t bitrateKbps = 64;
};

// Encodes 16-bit PCM into MP3 with LAME at a constant bit rate. Misuse throws
// std::invalid_argument (another sample rate, PCM not a whole number of sample frames);
// an encoder failure throws std::runtime_error.
class Mp3Encoder {
public:
    explicit Mp3Encoder(const Mp3EncoderSettings& settings);

    // Interleaved samples for stereo (left, right, left, ...).
    Mp3Audio Encode(std::span<const int16_t> pcm) const;

private:
    Mp3EncoderSettings settings_;
};

// The frames of an MPEG-1/2/2.5 layer III stream, in order, from its frame headers. Stops
// at the first byte that does not start a whole frame.
std::vector<Mp3Frame> SplitMp3Frames(std::span<const uint8_t> bytes);

}  // namespace tarveny
