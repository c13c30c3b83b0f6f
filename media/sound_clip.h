#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tarveny {

enum class ClipRepeat { Once = 1, Loop };

// One sound placed on the time line of a SoundTrack. The clip keeps its own copy of the
// sound's sample frames (only the frames of the source's "data" chunk, no header) in its
// private file, which it deletes when it dies.
class SoundClip {
public:
    // Copies up to `dataBytes` of the source WAV's sample data to the private path
    // (replacing a file there). The format describes the source. A source that cannot be
    // read gives a clip of 0 frames, which is silent.
    SoundClip(int sampleRate, int channels, int bytesPerSample, int64_t start, int64_t duration,
              ClipRepeat repeat, const std::string& sourcePath, std::string privatePath,
              uint64_t dataBytes);
    ~SoundClip();
    SoundClip(const SoundClip&) = delete;
    SoundClip& operator=(const SoundClip&) = delete;

    // Converts the private file to the channels (1 or 2), the sample size (from 1 to 2
    // bytes) and the rate, step by step through "<private path without extension>_tmp.wav".
    // False for a clip or a target outside those, or a file that cannot be rewritten.
    bool ConvertFormat(int sampleRate, int channels, int bytesPerSample);

    // The next n frames of the track as the clip sounds in them (silence where it does
    // not); empty when the clip contributes nothing to them. Advances the read position.
    std::vector<uint8_t> ReadBlock(int64_t frames);
    void Rewind() { position_ = 0; }

    int64_t GetStart() const { return start_; }
    int64_t GetDuration() const { return duration_; }
    int GetSampleRate() const { return sampleRate_; }
    int GetChannels() const { return channels_; }
    int GetBytesPerSample() const { return bytesPerSample_; }
    bool IsLooping() const { return repeat_ == ClipRepeat::Loop; }
    int64_t GetTotalFrames() const { return totalFrames_; }

private:
    using FrameConverter = std::function<void(std::span<const uint8_t> frames, std::vector<uint8_t>& out)>;
    using FrameFlusher = std::function<void(std::vector<uint8_t>& out)>;

    int FrameBytes() const { return channels_ * bytesPerSample_; }
    // Rewrites the private file piece by piece through the converter.
    bool Rewrite(const FrameConverter& convert, const FrameFlusher& flush = {});
    bool ConvertChannels(int channels);
    bool ConvertToSixteenBits();
    bool ConvertRate(int sampleRate);

    std::string privatePath_;
    int64_t start_;
    int64_t duration_;
    int sampleRate_;
    int channels_;
    int bytesPerSample_;
    ClipRepeat repeat_;
    int64_t position_ = 0;
    int64_t totalFrames_ = 0;
};

}  // namespace tarveny
