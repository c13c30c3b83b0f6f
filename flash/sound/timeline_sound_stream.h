#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>

#include "flash/movie/timeline.h"
#include "flash/sound/sound_pcm_decoder.h"

namespace tarveny {

// The sound stream of one playing timeline (SoundStreamHead/2 and its SoundStreamBlocks):
// one decoder and resampler while the timeline plays in order. The blocks of the frames
// ahead are decoded as far as the mixer needs (the movie is loaded in full), so the
// resampler's window never delays the sound. Starting at a frame lines the sound up with
// that frame: an MP3 block's seek samples say where its data begins in its frame, less
// the head's latency.
class TimelineSoundStream {
public:
    // The head's stream format; nothing for a head too short to read.
    static std::optional<SwfSoundFlags> ReadHead(std::span<const uint8_t> head);

    // Starts the stream of the timeline at a frame (0-based) of a movie at a frame rate.
    TimelineSoundStream(const Timeline& timeline, std::size_t frame, double frameRate);

    const Timeline& GetTimeline() const { return timeline_; }
    bool IsSupported() const { return decoder_ && decoder_->IsSupported(); }
    // True once a block of the stream did not decode (it played as silence of its length).
    bool HasDamagedBlocks() const { return decoder_ && decoder_->DamagedPieces() > 0; }
    // The frame the timeline must enter next for the stream to go on in order.
    std::size_t ExpectedFrame() const { return startFrame_ + framesMixed_; }

    // Adds the next `frames` sample frames of the stream (silence past its end) into the
    // interleaved stereo mix.
    void MixInto(std::span<int32_t> mix);

private:
    std::span<const uint8_t> BlockData(std::size_t frame) const;
    void AlignStart(std::size_t frame, double frameRate);
    void DecodeAhead(std::size_t samplesNeeded);

    const Timeline& timeline_;
    std::optional<SwfSoundFlags> flags_;
    int32_t latency_ = 0;
    std::unique_ptr<SoundPcmDecoder> decoder_;
    std::deque<int16_t> pending_;
    std::size_t nextBlock_;
    std::size_t startFrame_;
    std::size_t framesMixed_ = 0;
    bool finished_ = false;
};

}  // namespace tarveny
