/*
 * Writes a fixed number of frames with their sound into an AVI file. Each round takes one frame
 * from the queue, mixes the sound up to that frame's end and hands both to the writer. A failure
 * inside the loop abandons the file, and a full disc is reported apart from other failures.
 */
#include "output/video/avi_frame_sink.h"

#include <cstring>

#include "media/sound_track.h"
#include "output/video/avi_writer.h"
#include "output/video/bounded_frame_queue.h"
#include "output/video/video_codecs.h"

namespace tarveny {
namespace {

// Top-down B,G,R,x rows: the renderer's own.
std::unique_ptr<BitmapInfo> FrameFormat(const AviSettings& settings) {
    // The negative height is what marks the rows as top-down in a BITMAPINFO.
    return MakeBitmapInfo(settings.GetFrameWidth(), -settings.GetFrameHeight(), BitmapKind::Rgb32);
}

std::vector<int16_t> SamplesOf(const std::vector<uint8_t>& bytes) {
    // An odd last byte is dropped: 5 bytes give 2 samples.
    std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
    return samples;
}

}  // namespace

bool AviFrameSink::CompressorAcceptsSize() const {
    const auto format = FrameFormat(settings_);
    return format && CodecAcceptsFormat(settings_.CompCodec, *format);
}

VideoWriteStatus AviFrameSink::Write(BoundedFrameQueue& frames, SoundTrack& track,
                                     int64_t frameCount) {
    const auto format = FrameFormat(settings_);
    const auto fps = static_cast<float>(settings_.Fps);
    AviWriter writer;
    // The count is checked before it is narrowed to 32 bits, and the format before it is
    // dereferenced.
    opened_ = format && frameCount <= INT32_MAX &&
              writer.Open(path_, *format, static_cast<int32_t>(frameCount), fps,
                          settings_.CompCodec, settings_.Quality, settings_.KeyRate,
                          settings_.DataRate, AviAudioFormat{});
    if (!opened_) {
        return writer.GetStatus() == VideoWriteStatus::DiscFull ? VideoWriteStatus::DiscFull
                                                                : VideoWriteStatus::Failed;
    }
    const VideoRate rate = AviWriter::RateOf(fps);
    RenderedFrame shown;
    int64_t samplesWritten = 0;
    for (int64_t frame = 0; frame < frameCount; ++frame) {
        RenderedFrame next;
        if (!frames.Pop(next)) {
            writer.Abandon();
            return VideoWriteStatus::Failed;
        }
        // A frame without pixels repeats the one before it; the first frame must therefore bring
        // pixels, or the write fails below.
        if (!next.pixels.empty()) {
            shown = std::move(next);
        }
        // The end is counted from the start of the film, so rounding does not add up over the
        // frames. At 44,100 samples and 25 frames a second the ends are 1764, 3528 and so on.
        const int64_t frameEnd = rate.SampleAtFrame(frame + 1, track.GetSampleRate());
        const std::vector<int16_t> samples = SamplesOf(track.MixBlock(frameEnd - samplesWritten));
        samplesWritten = frameEnd;
        if (shown.pixels.empty() || !writer.AddFrame(shown.pixels.data()) ||
            !writer.AddAudio(samples)) {
            // Read before Abandon, so that the result names the cause of the failed write.
            const VideoWriteStatus status = writer.GetStatus();
            writer.Abandon();
            return status == VideoWriteStatus::DiscFull ? status : VideoWriteStatus::Failed;
        }
    }
    if (!writer.Close()) {
        return writer.GetStatus() == VideoWriteStatus::DiscFull ? VideoWriteStatus::DiscFull
                                                                : VideoWriteStatus::Failed;
    }
    return VideoWriteStatus::Finished;
}

}  // namespace tarveny
