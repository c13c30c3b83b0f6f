/*
 * Finds MP3 frames by hopping from header to header without decoding audio. One template does the
 * walk and hands whole frames to a callback. Counting and splitting differ only in that callback,
 * so they agree on which frames exist.
 */
#include "core/sound/mp3_frames.h"

#include "core/bytes/byte_order.h"
#include "core/sound/mpeg_audio_header.h"

namespace tarveny {
namespace {

// Calls onFrame(frame, samples per channel) for each whole frame of the walk.
template <typename OnFrame>
void VisitMp3Frames(std::span<const uint8_t> bytes, OnFrame onFrame) {
    MpegAudioHeader header;
    uint64_t offset = 0;
    // The subtraction cannot wrap, because offset grows only by lengths already checked against
    // the bytes left.
    while (bytes.size() - offset >= kMp3FrameHeaderBytes && header.Decode(ReadBigEndian32(&bytes[offset]))) {
        const auto frameBytes = static_cast<uint64_t>(header.GetFrameLengthBytes());
        if (frameBytes < kMp3FrameHeaderBytes || frameBytes > bytes.size() - offset) {
            break;
        }
        onFrame(Mp3Frame{offset, frameBytes}, header.GetSamplesPerFrame());
        offset += frameBytes;
    }
}

}  // namespace

Mp3FrameWalk WalkMp3Frames(std::span<const uint8_t> bytes) {
    Mp3FrameWalk walk;
    VisitMp3Frames(bytes, [&walk](const Mp3Frame& frame, int samples) {
        ++walk.frames;
        walk.totalSamples += samples;
        // Assigned, not summed: frames are contiguous from byte 0, so the last frame's end is the
        // total.
        walk.audioBytes = static_cast<int64_t>(frame.offset + frame.size);
    });
    return walk;
}

std::vector<Mp3Frame> SplitMp3Frames(std::span<const uint8_t> bytes) {
    std::vector<Mp3Frame> frames;
    VisitMp3Frames(bytes, [&frames](const Mp3Frame& frame, int) { frames.push_back(frame); });
    return frames;
}

}  // namespace tarveny
