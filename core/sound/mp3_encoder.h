#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct lame_global_struct;

namespace tarveny {

// Plain stereo keeps the channels apart in every frame; joint stereo may code them as mid
// and side, which is smaller for music whose channels are alike.
enum class Mp3ChannelMode { Stereo = 1, JointStereo, Mono };

// An MP3 encoder stream over libmp3lame: 16-bit PCM in at the stream's own rate, a
// constant bit rate (the library's default unless given), and neither an Info/Xing frame
// nor an ID3 tag, so every byte out belongs to an audio frame.
// Used in three steps: Open, Encode for each chunk in order, Finish.
class Mp3Encoder {
public:
    // The library's choice for the rate and mode (128 kbit/s for 44100 Hz stereo).
    static constexpr int kDefaultBitrate = 0;

    Mp3Encoder();
    ~Mp3Encoder();
    Mp3Encoder(const Mp3Encoder&) = delete;
    Mp3Encoder& operator=(const Mp3Encoder&) = delete;

    // False when the library refuses the rate or the bit rate (kbit/s). A rate that MPEG
    // audio lacks is resampled by the library to the nearest one it has.
    bool Open(int sampleRate, Mp3ChannelMode mode, int bitrateKbps = kDefaultBitrate);

    // What the last successful Open set up; they stay valid after Finish.
    int GetChannels() const { return channels_; }
    // Interleaved samples that one Encode call should take (one frame's worth).
    int GetSamplesPerChunk() const { return samplesPerChunk_; }
    // Samples per channel in each frame: 1152 at 32000 Hz and above, 576 below.
    int GetSamplesPerFrame() const { return samplesPerChunk_ / channels_; }
    // Samples per channel that the stream puts before the first sample given.
    int GetEncoderDelay() const { return encoderDelay_; }
    // Bytes the output of one chunk may need at most.
    int GetOutputBufferSize() const { return OutputBufferSizeFor(samplesPerChunk_ / channels_); }
    // The library's worst case for a number of frames: 1.25 x frames + 7200 bytes.
    static int OutputBufferSizeFor(int64_t frames);

    // Encodes interleaved samples (whole frames, any count) and appends the MP3 bytes they
    // complete; false on an encoder error or before Open.
    bool Encode(std::span<const int16_t> samples, std::vector<uint8_t>& output);
    // Appends the stream's last bytes; the encoder must be opened again after it.
    bool Finish(std::vector<uint8_t>& output);

private:
    struct Close {
        void operator()(lame_global_struct* flags) const;
    };
    std::unique_ptr<lame_global_struct, Close> flags_;
    int channels_ = 1;
    int samplesPerChunk_ = 0;
    int encoderDelay_ = 0;
};

}  // namespace tarveny
