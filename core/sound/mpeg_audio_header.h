#pragma once

#include <cstdint>

namespace tarveny {

class BitBuffer;

// The fields of one MPEG audio frame header. Only Layer III headers are taken as valid:
// they are what the music of a show holds.
class MpegAudioHeader {
public:
    MpegAudioHeader() = default;
    virtual ~MpegAudioHeader() = default;

    // Splits the 32 header bits (first byte most significant) into the fields; false, with
    // every field cleared, unless the header is a Layer III header with eleven sync bits,
    // a bitrate index other than 0 (free format) and 15, a sample-rate index other than 3
    // and a version other than the reserved one.
    bool Decode(uint32_t header);
    // Decode of the next 32 bits of the buffer.
    bool DecodeFrom(BitBuffer& buffer);

    bool IsValid() const { return valid_; }
    int GetSync() const { return sync_; }
    int GetVersionBits() const { return versionBits_; }
    int GetLayer() const { return layer_; }
    int GetProtection() const { return protection_; }
    int GetBitrateIndex() const { return bitrateIndex_; }
    int GetSampleRateIndex() const { return sampleRateIndex_; }
    int GetPadding() const { return padding_; }
    int GetPrivate() const { return private_; }
    int GetChannelMode() const { return channelMode_; }
    int GetModeExtension() const { return modeExtension_; }
    int GetCopyright() const { return copyright_; }
    int GetOriginal() const { return original_; }
    int GetEmphasis() const { return emphasis_; }

    // 0 MPEG-1, 1 MPEG-2, 2 MPEG-2.5.
    int GetVersionIndex() const { return versionIndex_; }
    int GetChannels() const { return channels_; }
    int GetSampleRate() const { return sampleRate_; }          // Hz
    int GetBitrate() const { return bitrate_; }                // bits per second
    int GetSamplesPerFrame() const { return samplesPerFrame_; }
    int GetFrameLengthBits() const { return frameLengthBits_; }
    int GetFrameLengthBytes() const { return frameLengthBits_ / 8; }
    float GetFrameDurationMs() const { return frameDurationMs_; }

private:
    void Clear();

    int sync_ = 0;
    int versionBits_ = 0;
    int layer_ = 0;
    int protection_ = 0;
    int bitrateIndex_ = 0;
    int sampleRateIndex_ = 0;
    int padding_ = 0;
    int private_ = 0;
    int channelMode_ = 0;
    int modeExtension_ = 0;
    int copyright_ = 0;
    int original_ = 0;
    int emphasis_ = 0;
    int versionIndex_ = 0;
    int channels_ = 0;
    int sampleRate_ = 0;
    int bitrate_ = 0;
    int samplesPerFrame_ = 0;
    int frameLengthBits_ = 0;
    float frameDurationMs_ = 0.0f;
    bool valid_ = false;
};

}  // namespace tarveny
