#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace tarveny {

// What the decoder knows of an MP3 stream, in the order of its record.
struct Mp3StreamInfo {
    int headerParsed = 0;   // 1 once a frame header was read
    int channels = 0;
    int sampleRate = 0;     // Hz
    int bitrate = 0;        // kbit/s
    int mode = 0;
    int modeExtension = 0;
    int frameSize = 0;      // samples per channel of one frame
    int64_t sampleCount = 0;  // samples per channel of the stream, -1 when unknown
    int totalFrames = 0;
    int frameNumber = 0;
};

// The samples of one decoded frame, per channel (right is left's copy for mono).
struct Mp3PcmFrame {
    static constexpr int kMaxSamples = 1152;
    std::array<int16_t, kMaxSamples> left{};
    std::array<int16_t, kMaxSamples> right{};
};

// LAME's MP3 decoder: MP3 bytes in, 16-bit PCM and stream information out. The decoder
// keeps the bytes it was given until it has used them. One thread at a time.
class Mp3Decoder {
public:
    // Samples per channel by which the output lags the stream's own timing (the synthesis
    // filter bank's delay), on top of the encoder's delay.
    static constexpr int kDecoderDelay = 529;

    Mp3Decoder();
    ~Mp3Decoder();
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;

    // False when the decoder could not be made; every call then fails.
    bool IsValid() const { return decoder_ != nullptr; }

    // Adds the bytes (none to go on with the bytes held) and decodes at most one frame.
    // Returns the samples per channel put into the frame, 0 when more bytes are needed
    // (or the frame only fed the decoder's reservoir), -1 for a stream it cannot decode.
    // The information is updated from every frame header read.
    int DecodeFrame(std::span<const uint8_t> bytes, Mp3PcmFrame& frame, Mp3StreamInfo& info);

private:
    struct Release {
        void operator()(void* decoder) const;
    };
    std::unique_ptr<void, Release> decoder_;
};

}  // namespace tarveny
