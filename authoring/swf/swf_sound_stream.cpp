/*
 * Cuts MP3 audio into the blocks of a SWF sound stream. The constructor decides once which MP3
 * frames each SWF frame brings and stores only the boundaries; Block copies the bytes between two
 * neighbouring boundaries, and AddTo puts the head, the blocks and the ShowFrame tags on a
 * timeline. Head and Block read the referenced audio anew on each call, so it must not change
 * after construction.
 */
#include "authoring/swf/swf_sound_stream.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "authoring/swf/swf_sound_tags.h"

namespace tarveny {
SwfSoundStream::SwfSoundStream(const Mp3Audio& audio, double framesPerSecond) : audio_(audio) {
    // Called only for its throw on a rate SWF cannot name; the code itself is not needed here.
    SwfMp3RateCode(audio.sampleRate);
    // Written as a negated comparison so that NaN is refused as well.
    if (!(framesPerSecond > 0.0) || audio.samplesPerFrame == 0) {
        throw std::invalid_argument("SwfSoundStream: needs a frame rate and MP3 frames");
    }
    samplesPerSwfFrame_ = audio.sampleRate / framesPerSecond;
    // The head holds the samples per SWF frame in 16 bits.
    if (std::lround(samplesPerSwfFrame_) > std::numeric_limits<uint16_t>::max()) {
        throw std::invalid_argument("SwfSoundStream: " + std::to_string(samplesPerSwfFrame_) +
                                    " samples per SWF frame do not fit the head's 16 bits");
    }
    // SWF frame k plays samples from k * samplesPerSwfFrame_ on; its block brings every
    // MP3 frame that starts before the next SWF frame does.
    std::size_t mp3Frame = 0;
    // At 44100 Hz, 30 frames per second and 1152 samples per MP3 frame, a SWF frame spans 1470
    // samples and the boundaries begin 0, 2, 3, 4, 6.
    for (std::size_t swfFrame = 0; mp3Frame < audio.frames.size(); ++swfFrame) {
        firstMp3FrameOfSwfFrame_.push_back(mp3Frame);
        // Multiplied out from the frame number, not summed up, so a fractional span gathers no
        // rounding error.
        const double end = static_cast<double>(swfFrame + 1) * samplesPerSwfFrame_;
        while (mp3Frame < audio.frames.size() &&
               static_cast<double>(mp3Frame) * audio.samplesPerFrame < end) {
            ++mp3Frame;
        }
    }
    // The closing boundary lets Block read entry swfFrame + 1 for the last frame. Without MP3
    // frames it is the only entry, and FrameCount gives 0.
    firstMp3FrameOfSwfFrame_.push_back(mp3Frame);
}

SwfTag SwfSoundStream::Head() const {
    const uint8_t streamFlags = SwfMp3SoundFlags(audio_);
    SwfBitWriter writer;
    // The playback format is the stream's rate, size and channels without a format code.
    writer.WriteU8(streamFlags & 0x0F);
    writer.WriteU8(streamFlags);
    writer.WriteU16(static_cast<uint16_t>(std::lround(samplesPerSwfFrame_)));
    writer.WriteS16(static_cast<int16_t>(audio_.encoderDelay));
    return SwfTag{SwfTagCode::SoundStreamHead2, writer.TakeBytes()};
}

SwfTag SwfSoundStream::Block(std::size_t swfFrame) const {
    if (swfFrame >= FrameCount()) {
        throw std::invalid_argument("SwfSoundStream: the stream has no such frame");
    }
    const std::size_t first = firstMp3FrameOfSwfFrame_[swfFrame];
    const std::size_t last = firstMp3FrameOfSwfFrame_[swfFrame + 1];
    // Happens when a SWF frame is shorter than an MP3 frame and no new one starts within it.
    if (first == last) {
        return SwfTag{SwfTagCode::SoundStreamBlock, {}, SwfTagHeaderForm::Long};
    }
    const std::size_t sampleCount = (last - first) * audio_.samplesPerFrame;
    // In the 1470-sample example, block 1 starts at MP3 frame 2, so its seek is 2 * 1152 - 1470 =
    // 834.
    const double seek = static_cast<double>(first) * audio_.samplesPerFrame -
                        static_cast<double>(swfFrame) * samplesPerSwfFrame_;
    if (sampleCount > std::numeric_limits<uint16_t>::max()) {
        throw std::invalid_argument("SwfSoundStream: too many samples in one SWF frame");
    }
    SwfBitWriter writer;
    writer.WriteU16(static_cast<uint16_t>(sampleCount));
    writer.WriteS16(static_cast<int16_t>(std::lround(seek)));
    const Mp3Frame& begin = audio_.frames[first];
    const Mp3Frame& end = audio_.frames[last - 1];
    // One copy from the first frame's start to the last frame's end, which relies on the frames
    // lying in order in the bytes.
    writer.WriteBytes(std::span(audio_.bytes).subspan(begin.offset,
                                                      end.offset + end.size - begin.offset));
    // Players expect the long header on every stream block.
    return SwfTag{SwfTagCode::SoundStreamBlock, writer.TakeBytes(), SwfTagHeaderForm::Long};
}

void SwfSoundStream::AddTo(SwfTimeline& timeline) const {
    timeline.Add(Head());
    for (std::size_t frame = 0; frame < FrameCount(); ++frame) {
        SwfTag block = Block(frame);
        if (!block.body.empty()) {
            timeline.Add(std::move(block));
        }
        timeline.ShowFrame();
    }
}

}  // namespace tarveny
