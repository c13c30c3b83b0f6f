#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "authoring/swf/swf_mp3_encoder.h"
#include "authoring/swf/swf_tag.h"
#include "authoring/swf/swf_timeline.h"

namespace tarveny {

// MP3 audio streamed with a timeline: a SoundStreamHead2 and, for each SWF frame, a
// SoundStreamBlock with the MP3 frames that frame needs. Each block starts with its
// sample count and its seek value: the samples of its SWF frame's span that earlier
// blocks already delivered.
class SwfSoundStream {
public:
    // Keeps a reference to the audio, which must outlive the stream. Throws
    // std::invalid_argument for a rate SWF cannot name, a frame rate of 0, or a frame rate
    // so low that one SWF frame spans more than 65535 samples.
    SwfSoundStream(const Mp3Audio& audio, double framesPerSecond);

    SwfTag Head() const;
    // The number of SWF frames until the last MP3 frame is delivered.
    std::size_t FrameCount() const { return firstMp3FrameOfSwfFrame_.size() - 1; }
    // The block of a SWF frame; its body is empty when the frame needs no new MP3 frame,
    // and such a block is better left out.
    SwfTag Block(std::size_t swfFrame) const;

    // Adds the head, then for every SWF frame its block (when it has one) and ShowFrame.
    void AddTo(SwfTimeline& timeline) const;

private:
    const Mp3Audio& audio_;
    double samplesPerSwfFrame_;
    // Index of the first MP3 frame of each SWF frame's block, and one past the last.
    std::vector<std::size_t> firstMp3FrameOfSwfFrame_;
};

}  // namespace tarveny
