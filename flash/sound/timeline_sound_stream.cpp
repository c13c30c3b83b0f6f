#include "flash/sound/timeline_sound_stream.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/swf/swf_bit_reader.h"
#include "flash/sound/mixed_audio.h"

namespace tarveny {
namespace {

// An MP3 block starts with its sample count and its seek samples.
constexpr std::size_t kMp3BlockHeaderBytes = 4;

}  // namespace

std::optional<SwfSoundFlags> TimelineSoundStream::ReadHead(std::span<const uint8_t> head) {
    SwfBitReader reader(head);
    reader.ReadU8();  // the playback format, a suggestion we need not follow
    const SwfSoundFlags flags = ReadSwfSoundFlags(reader.ReadU8());
    reader.ReadU16();  // the average samples per frame
    if (reader.PastEnd()) {
        return std::nullopt;
    }
    return flags;
}

TimelineSoundStream::TimelineSoundStream(const Timeline& timeline, std::size_t frame, double frameRate)
    : timeline_(timeline), flags_(ReadHead(timeline.soundStreamHead)), nextBlock_(frame), startFrame_(frame) {
    if (!flags_) {
        return;
    }
    SwfBitReader reader(timeline.soundStreamHead);
    reader.Skip(2);
    // A block that does not decode stands for the head's samples a frame.
    const uint16_t samplesPerBlock = reader.ReadU16();
    if (flags_->formatCode == kSwfSoundFormatMp3) {
        latency_ = reader.ReadS16();  // absent in some heads: then 0
    }
    decoder_ = std::make_unique<SoundPcmDecoder>(*flags_, std::numeric_limits<int64_t>::max() / 4,
                                                 samplesPerBlock);
    AlignStart(frame, frameRate);
}

std::span<const uint8_t> TimelineSoundStream::BlockData(std::size_t frame) const {
    const std::span<const uint8_t> block = timeline_.Frames()[frame].soundStreamBlock;
    if (flags_->formatCode != kSwfSoundFormatMp3) {
        return block;
    }
    return block.size() > kMp3BlockHeaderBytes ? block.subspan(kMp3BlockHeaderBytes)
                                               : std::span<const uint8_t>();
}

void TimelineSoundStream::AlignStart(std::size_t frame, double frameRate) {
    if (flags_->formatCode != kSwfSoundFormatMp3) {
        return;
    }
    // Where the first block from this frame on begins, in source samples from the frame's
    // start: the frames without a block before it, then its seek samples.
    const auto& frames = timeline_.Frames();
    const double sourcePerFrame = flags_->format.sampleRate / frameRate;
    for (std::size_t index = frame; index < frames.size(); ++index) {
        if (BlockData(index).empty()) {
            continue;
        }
        SwfBitReader reader(frames[index].soundStreamBlock);
        reader.ReadU16();
        const int16_t seek = reader.ReadS16();
        const double start = static_cast<double>(index - frame) * sourcePerFrame + seek - latency_;
        decoder_->Skip(-std::llround(start));
        return;
    }
}

void TimelineSoundStream::DecodeAhead(std::size_t samplesNeeded) {
    std::vector<int16_t> decoded;
    while (pending_.size() < samplesNeeded && !finished_) {
        decoded.clear();
        if (nextBlock_ < timeline_.FrameCount()) {
            decoder_->Decode(BlockData(nextBlock_++), decoded);
        } else {
            decoder_->Finish(decoded);
            finished_ = true;
        }
        pending_.insert(pending_.end(), decoded.begin(), decoded.end());
    }
}

void TimelineSoundStream::MixInto(std::span<int32_t> mix) {
    ++framesMixed_;
    if (!IsSupported()) {
        return;
    }
    DecodeAhead(mix.size());
    const std::size_t taken = std::min(mix.size(), pending_.size());
    for (std::size_t index = 0; index < taken; ++index) {
        mix[index] += pending_[index];
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(taken));
}

}  // namespace tarveny
