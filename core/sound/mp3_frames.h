#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tarveny {

// Walking the MPEG audio Layer III frames that follow one another from the first byte,
// each found by its header's length (MpegAudioHeader). A walk stops at the first invalid
// header, when fewer than 4 bytes remain, or at a frame that would end past the bytes: a
// truncated frame is not counted.

// The bytes of the header that begins every frame.
inline constexpr std::size_t kMp3FrameHeaderBytes = 4;

// One frame of a walk: where it starts in the bytes and how long it is.
struct Mp3Frame {
    std::size_t offset = 0;
    std::size_t size = 0;
};

// What a walk counted.
struct Mp3FrameWalk {
    int64_t frames = 0;
    int64_t totalSamples = 0;  // per channel
    int64_t audioBytes = 0;    // the span of the frames counted
};

Mp3FrameWalk WalkMp3Frames(std::span<const uint8_t> bytes);

// The frames of the same walk, in order.
std::vector<Mp3Frame> SplitMp3Frames(std::span<const uint8_t> bytes);

}  // namespace tarveny
