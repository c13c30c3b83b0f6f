/*
 * Feeds an MpegEncoder from the frame queue and the sound track, then returns its status. Each
 * video pull pops one frame and each audio pull mixes the next block. Both callbacks ignore the
 * number they are given, so they depend on the encoder asking in order. When no frame can be
 * popped or the mix is empty, the encoding is aborted and ends as Failed.
 */
#include "output/video/mpeg_frame_sink.h"

#include <algorithm>
#include <cstring>

#include "media/sound_track.h"
#include "output/video/bounded_frame_queue.h"

namespace tarveny {

VideoWriteStatus MpegFrameSink::Write(BoundedFrameQueue& frames, SoundTrack& track,
                                      int64_t frameCount) {
    if (frameCount < 1 || frameCount > INT32_MAX) {
        return VideoWriteStatus::Failed;
    }
    MpegEncoder encoder;
    // The encoder reads the last frame of the encoder's size in place until the next one
    // comes (an empty frame repeats it); before any, its own black buffer.
    RenderedFrame shown;
    auto video = [&](int32_t, int32_t& stride, const uint8_t*& pixels) {
        RenderedFrame next;
        if (!frames.Pop(next)) {
            return MpegEncoder::kAbortStatus;
        }
        const int32_t width = encoder.GetWidth();
        const int32_t height = encoder.GetHeight();
        const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
        // The pixel count is checked along with the size because the encoder will read every row.
        // A frame that does not match is dropped and the one already shown stays.
        if (next.width == width && next.height == height &&
            next.pixels.size() == rowBytes * static_cast<std::size_t>(height)) {
            shown = std::move(next);
        }
        if (shown.pixels.empty()) {
            stride = width * 4;
            pixels = encoder.FrameBuffer().data();
            return 0;
        }
        // The renderer's rows run top-down: the encoder reads them upwards from the last.
        stride = -width * 4;
        pixels = shown.pixels.data() + rowBytes * static_cast<std::size_t>(height - 1);
        return 0;
    };
    auto audio = [&](int32_t, int32_t& count, int32_t& bytes, const int16_t*& samples) {
        std::vector<int16_t>& buffer = encoder.AudioBuffer();
        const std::vector<uint8_t> mixed = track.MixBlock(encoder.GetSamplesPerBlock());
        // The copy is limited by both sizes, so a longer mix cannot overrun the encoder's buffer.
        // A full PAL block of 7056 bytes counts as 1764 stereo sample frames.
        const std::size_t taken = std::min(mixed.size(), buffer.size() * sizeof(int16_t));
        std::memcpy(buffer.data(), mixed.data(), taken);
        count = static_cast<int32_t>(taken / (sizeof(int16_t) * VideoFileWriter::kChannels));
        bytes = static_cast<int32_t>(taken);
        samples = buffer.data();
        return count > 0 ? 0 : MpegEncoder::kAbortStatus;
    };
    const VideoRate rate = MpegEncoder::RateOf(pal_);
    const int64_t sampleCount = rate.SampleAtFrame(frameCount, track.GetSampleRate());
    // The returned bool is not needed, as the status also tells a full disc from other failures. A
    // track that is not 44,100 Hz stereo is refused here.
    encoder.MakeMpegFile(video, audio, kind_, pal_, path_, static_cast<int32_t>(frameCount),
                         track.GetSampleRate(), track.GetChannels() == 2, sampleCount);
    return encoder.GetStatus();
}

}  // namespace tarveny
