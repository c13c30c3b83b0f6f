#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "media/sound_clip.h"

namespace tarveny {

// The video maker's mixer: sound clips on a time line, mixed into one stream of 16-bit
// stereo at 44100 Hz. Add the clips, FindPeak, then ask for mixed blocks or the whole
// raw stream.
class SoundTrack {
public:
    static constexpr int32_t kMixLimit = 32765;

    SoundTrack() = default;
    ~SoundTrack();
    SoundTrack(const SoundTrack&) = delete;
    SoundTrack& operator=(const SoundTrack&) = delete;

    // Converts the clip to the track's format and takes it; a clip that cannot be converted
    // (more than 2 channels, a sample size other than 1 or 2 bytes) is discarded: false.
    bool AddClip(std::unique_ptr<SoundClip> clip);
    // Length = the latest end of a clip (at least 1 frame); returns the latest end found.
    int64_t UpdateLength();
    // Mixes the whole track to find the extreme sums, then rewinds every clip.
    bool FindPeak();
    // The next frames of the mix; several clips sounding together are scaled down to the
    // peak, and every sample is limited to -32765..32765.
    std::vector<uint8_t> MixBlock(int64_t frames);
    // Writes the whole mix as raw samples without a header; false when the file cannot be
    // created or written.
    bool WriteRaw(const std::string& path);
    // Discards every clip and its private file.
    void Clear();

    int GetSampleRate() const { return kSampleRate; }
    int GetChannels() const { return kChannels; }
    int GetBytesPerSample() const { return kBytesPerSample; }
    int64_t GetLength() const { return length_; }
    int32_t GetMinimum() const { return minimum_; }
    int32_t GetMaximum() const { return maximum_; }

private:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kBytesPerSample = 2;
    static constexpr int64_t kBlockFrames = 4096;

    // Adds every clip's next frames into the sums; returns how many clips sounded.
    int SumBlock(int64_t frames, std::vector<int32_t>& sums);

    std::vector<std::unique_ptr<SoundClip>> clips_;
    int32_t minimum_ = 0;
    int32_t maximum_ = 0;
    int64_t length_ = 1;
};

}  // namespace tarveny
