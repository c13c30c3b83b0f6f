#pragma once

#include <cstdint>

#include "platform/audio/audio_backend.h"

namespace tarveny {

// The wave format record as RIFF files store it (18 bytes, little-endian, in this order).
struct WaveFormatRecord {
    static constexpr uint16_t kPcm = 1;
    static constexpr uint32_t kStoredSize = 18;

    uint16_t formatTag = kPcm;
    uint16_t channels = 1;
    uint32_t sampleRate = 44100;
    uint32_t averageBytesPerSecond = 88200;
    uint16_t blockAlign = 2;  // bytes per frame
    uint16_t bitsPerSample = 16;
    uint16_t extraSize = 0;
};

// A sound format: PCM, 16 bits, 44100 Hz, mono when new, and the number of frames in each
// buffer of the recorder and the player. Each setter recomputes the block align and the
// average bytes per second.
class WaveFormat {
public:
    static constexpr int kDefaultFramesPerBuffer = 1000;

    WaveFormat() = default;
    virtual ~WaveFormat() = default;
    WaveFormat(const WaveFormat&) = default;
    WaveFormat& operator=(const WaveFormat&) = default;

    void SetBitsPerSample(int bits);
    void SetSampleRate(int rate);
    void SetChannels(int channels);
    int GetBitsPerSample() const { return format_.bitsPerSample; }
    int GetSampleRate() const { return static_cast<int>(format_.sampleRate); }
    int GetChannels() const { return format_.channels; }
    int GetBlockAlign() const { return format_.blockAlign; }
    int GetAverageBytesPerSecond() const { return static_cast<int>(format_.averageBytesPerSecond); }

    void SetFramesPerBuffer(int frames) { framesPerBuffer_ = frames; }
    int GetFramesPerBuffer() const { return framesPerBuffer_; }

    const WaveFormatRecord& GetFormat() const { return format_; }
    // Takes a record as it stands, without recomputing its block align.
    void SetFormat(const WaveFormatRecord& format) { format_ = format; }

    // The format the sound devices take.
    AudioStreamFormat GetStreamFormat() const;

private:
    void UpdateDerivedFields();

    WaveFormatRecord format_;
    int framesPerBuffer_ = kDefaultFramesPerBuffer;
};

}  // namespace tarveny
