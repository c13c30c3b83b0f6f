/*
 * Mixes clips in two passes: the first adds up every clip to find the extreme sums, the second
 * adds them again and scales the result to fit 16 bits. Both read through SumBlock, which moves
 * each clip's read position on, so FindPeak has to come after the last AddClip and before MixBlock
 * or WriteRaw. Sums are kept in 32 bits, where several full-scale samples can add up without
 * wrapping.
 */
#include "media/sound_track.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/files/stdio_file.h"

namespace tarveny {

SoundTrack::~SoundTrack() {
    Clear();
}

bool SoundTrack::AddClip(std::unique_ptr<SoundClip> clip) {
    if (!clip || !clip->ConvertFormat(kSampleRate, kChannels, kBytesPerSample)) {
        return false;
    }
    clips_.push_back(std::move(clip));
    return true;
}

int64_t SoundTrack::UpdateLength() {
    int64_t latest = 0;
    for (const auto& clip : clips_) {
        latest = std::max(latest, clip->GetStart() + clip->GetDuration());
    }
    // An empty track still has one frame, so the loops over length_ run at least once and WriteRaw
    // puts out 4 bytes of silence.
    length_ = std::max<int64_t>(latest, 1);
    return latest;
}

int SoundTrack::SumBlock(int64_t frames, std::vector<int32_t>& sums) {
    sums.assign(static_cast<size_t>(frames * kChannels), 0);
    int sounding = 0;
    for (const auto& clip : clips_) {
        const std::vector<uint8_t> block = clip->ReadBlock(frames);
        if (block.empty()) {
            continue;
        }
        ++sounding;
        // A block that is not empty has to hold all the frames asked for, as the loop runs over
        // sums.size() and not over the block.
        for (size_t i = 0; i < sums.size(); ++i) {
            int16_t sample = 0;
            std::memcpy(&sample, &block[i * sizeof(int16_t)], sizeof(sample));
            sums[i] += sample;
        }
    }
    return sounding;
}

bool SoundTrack::FindPeak() {
    UpdateLength();
    minimum_ = maximum_ = 0;
    std::vector<int32_t> sums;
    for (int64_t done = 0; done < length_;) {
        const int64_t frames = std::min(kBlockFrames, length_ - done);
        SumBlock(frames, sums);
        const auto [low, high] = std::minmax_element(sums.begin(), sums.end());
        minimum_ = std::min(minimum_, *low);
        maximum_ = std::max(maximum_, *high);
        done += frames;
    }
    for (const auto& clip : clips_) {
        clip->Rewind();
    }
    return true;
}

std::vector<uint8_t> SoundTrack::MixBlock(int64_t frames) {
    if (frames <= 0) {
        return {};
    }
    std::vector<int32_t> sums;
    const int sounding = SumBlock(frames, sums);
    const int64_t peak = std::max(std::llabs(minimum_), std::llabs(maximum_));
    // The scale comes from the whole track's peak, so blocks with several clips share one factor:
    // at a peak of 65530 it is 0.5 and a sum of 40000 becomes 20000. A block where one clip sounds
    // is only clamped.
    if (sounding > 1 && peak > kMixLimit) {
        const float scale = static_cast<float>(kMixLimit) / static_cast<float>(peak);
        for (int32_t& sum : sums) {
            sum = static_cast<int32_t>(static_cast<float>(sum) * scale);
        }
    }
    std::vector<uint8_t> block(sums.size() * sizeof(int16_t));
    for (size_t i = 0; i < sums.size(); ++i) {
        const auto sample = static_cast<int16_t>(std::clamp(sums[i], -kMixLimit, kMixLimit));
        std::memcpy(&block[i * sizeof(int16_t)], &sample, sizeof(sample));
    }
    return block;
}

bool SoundTrack::WriteRaw(const std::string& path) {
    UpdateLength();
    StdioFile file = OpenStdioFile(path, "wb");
    if (!file) {
        return false;
    }
    bool ok = true;
    for (int64_t done = 0; ok && done < length_;) {
        const int64_t frames = std::min(kBlockFrames, length_ - done);
        const std::vector<uint8_t> block = MixBlock(frames);
        ok = WriteAll(file.get(), block.data(), block.size());
        done += frames;
    }
    // The close comes first so that it also happens after a failed write.
    return CloseStdioFile(file) && ok;
}

void SoundTrack::Clear() {
    clips_.clear();
}

}  // namespace tarveny
