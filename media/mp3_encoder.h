#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct lame_global_struct;

namespace tarveny {

enum class Mp3ChannelMode { Stereo = 1, Mono };

// An MP3 encoder stream over libmp3lame: output rate = input rate, plain stereo or mono,
// the library's default bit rate and no Info/Xing frame, so the first frame is music.
// Used in three steps: Open, Encode for each chunk in order, Finish.
class Mp3Encoder {
public:
    Mp3Encoder();
    ~Mp3Encoder();
    Mp3Encoder(const Mp3Encoder&) = delete;
    Mp3Encoder& operator=(const Mp3Encoder&) = delete;

    // False when the library refuses the rate.
    bool Open(int sampleRate, Mp3ChannelMode mode);

    int GetChannels() const { return channels_; }
    // Interleaved samples that one Encode call should take (one frame's worth).
    int GetSamplesPerChunk() const { return samplesPerChunk_; }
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
};

}  // namespace tarveny
