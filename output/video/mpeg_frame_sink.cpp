#include "output/video/mpeg_frame_sink.h"

#include <algorithm>
#include <cstring>

#include "media/sound_track.h"
#include "output/video/bounded_frame_queue.h"

namespace tarveny {
namespace {

// The encoder takes rows bottom-up; the renderer gives them top-down.
void CopyFlipped(const RenderedFrame& frame, std::vector<uint8_t>& target) {
    const std::size_t stride = static_cast<std::size_t>(frame.width) * 4;
    const auto rows = static_cast<std::size_t>(frame.height);
    if (frame.pixels.size() != stride * rows || target.size() != stride * rows) {
        return;
    }
    for (std::size_t row = 0; row < rows; ++row) {
        std::memcpy(&target[(rows - 1 - row) * stride], &frame.pixels[row * stride], stride);
    }
}

}  // namespace

VideoWriteStatus MpegFrameSink::Write(BoundedFrameQueue& frames, SoundTrack& track,
                                      int64_t frameCount) {
    if (frameCount < 1 || frameCount > INT32_MAX) {
        return VideoWriteStatus::Failed;
    }
    MpegEncoder encoder;
    auto video = [&](int32_t, int32_t& stride, const uint8_t*& pixels) {
        RenderedFrame next;
        if (!frames.Pop(next)) {
            return MpegEncoder::kAbortStatus;
        }
        if (!next.pixels.empty()) {
            CopyFlipped(next, encoder.FrameBuffer());
        }
        stride = encoder.GetWidth() * 4;
        pixels = encoder.FrameBuffer().data();
        return 0;
    };
    auto audio = [&](int32_t, int32_t& count, int32_t& bytes, const int16_t*& samples) {
        std::vector<int16_t>& buffer = encoder.AudioBuffer();
        const std::vector<uint8_t> mixed = track.MixBlock(encoder.GetSamplesPerBlock());
        const std::size_t taken = std::min(mixed.size(), buffer.size() * sizeof(int16_t));
        std::memcpy(buffer.data(), mixed.data(), taken);
        count = static_cast<int32_t>(taken / (sizeof(int16_t) * VideoFileWriter::kChannels));
        bytes = static_cast<int32_t>(taken);
        samples = buffer.data();
        return count > 0 ? 0 : MpegEncoder::kAbortStatus;
    };
    const VideoRate rate = MpegEncoder::RateOf(pal_);
    const int64_t sampleCount = rate.SampleAtFrame(frameCount, track.GetSampleRate());
    encoder.MakeMpegFile(video, audio, kind_, pal_, path_, static_cast<int32_t>(frameCount),
                         track.GetSampleRate(), track.GetChannels() == 2, sampleCount);
    return encoder.GetStatus();
}

}  // namespace tarveny
