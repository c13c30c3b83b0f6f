/*
 * Draws the shows on the calling thread while a second thread lets the sink take the frames from a
 * bounded queue. An empty frame in the queue means that the previous picture holds, so the frame
 * count stays exact without drawing each one. Either side can end the work: the renderer closes or
 * cancels the queue, and the encoder cancels it when the sink returns.
 */
#include "output/video/video_encoding_pass.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "media/sound_track.h"
#include "output/video/frame_sink.h"
#include "output/video/movie_frame_renderer.h"
#include "output/video/show_playback.h"

namespace tarveny {
namespace {

constexpr std::size_t kQueuedFrames = 4;
constexpr int32_t kPreviewWidth = 160;
constexpr auto kPreviewPeriod = std::chrono::milliseconds(250);

// Hands a small copy of the latest frame to the preview a few times a second.
class PreviewThrottle {
  public:
    explicit PreviewThrottle(const VideoEncodingPass::PreviewCallback& preview)
        : preview_(preview) {}

    // Empty frames are passed over without restarting the period, so the next drawn picture can
    // still be shown at once. The callback runs on the rendering thread and holds it up while it
    // works.
    void Offer(const RenderedFrame& frame) {
        const auto now = std::chrono::steady_clock::now();
        if (preview_ && !frame.pixels.empty() && now - last_ >= kPreviewPeriod) {
            last_ = now;
            preview_(SmallCopyOf(frame));
        }
    }

  private:
    const VideoEncodingPass::PreviewCallback& preview_;
    std::chrono::steady_clock::time_point last_{};
};

// Closes the queue when it dies, or cancels it (the default, for an exception).
struct QueueEnd {
    explicit QueueEnd(BoundedFrameQueue& queue) : queue(queue) {}
    ~QueueEnd() {
        if (cancel) {
            queue.Cancel();
        } else {
            queue.Close();
        }
    }
    QueueEnd(const QueueEnd&) = delete;
    QueueEnd& operator=(const QueueEnd&) = delete;

    BoundedFrameQueue& queue;
    // Stays true until rendering has returned normally, so an exception ends in Cancel and a
    // half-made video is not closed as if complete.
    bool cancel = true;
};

}  // namespace

RenderedFrame SmallCopyOf(const RenderedFrame& frame) {
    RenderedFrame small;
    if (frame.width < 1 || frame.height < 1) {
        return small;
    }
    // Rounded up so that the width stays within the limit: 640 gives step 4 and 160 pixels, 720
    // gives step 5 and 144. One pixel in each step is taken, without blending.
    const int32_t step = std::max(1, (frame.width + kPreviewWidth - 1) / kPreviewWidth);
    small.width = frame.width / step;
    small.height = frame.height / step;
    small.pixels.resize(static_cast<std::size_t>(small.width) * small.height * 4);
    for (int32_t y = 0; y < small.height; ++y) {
        for (int32_t x = 0; x < small.width; ++x) {
            const std::size_t from = (static_cast<std::size_t>(y) * step * frame.width + x * step) * 4;
            const std::size_t to = (static_cast<std::size_t>(y) * small.width + x) * 4;
            std::copy_n(&frame.pixels[from], 4, &small.pixels[to]);
        }
    }
    return small;
}

int64_t VideoEncodingPass::TotalFrames() const {
    int64_t total = separatorFrames;
    for (const EncodedShow& show : shows) {
        total += show.frameCount;
    }
    return total;
}

VideoWriteStatus VideoEncodingPass::Run(FrameSink& sink, SoundTrack& track,
                                        const ProgressCallback& progress, const FrameText& text,
                                        const PreviewCallback& preview, bool& cancelled) const {
    BoundedFrameQueue queue(kQueuedFrames);
    // Written by the encoder thread and read only after the inner block has joined it.
    VideoWriteStatus status = VideoWriteStatus::Failed;
    cancelled = false;
    {
        std::jthread encoder([&] {
            status = sink.Write(queue, track, TotalFrames());
            // A sink that stops early must not leave the renderer waiting for room.
            queue.Cancel();
        });
        // Ends the queue before the encoder is joined, also when rendering throws.
        QueueEnd end(queue);
        // The result is not needed: a stop by the user is in `cancelled`, and a sink that gave up
        // tells its reason through `status`.
        Render(queue, progress, text, preview, cancelled);
        end.cancel = cancelled;
    }
    return status;
}

bool VideoEncodingPass::Render(BoundedFrameQueue& queue, const ProgressCallback& progress,
                               const FrameText& text, const PreviewCallback& preview,
                               bool& cancelled) const {
    MovieFrameRenderer renderer(frameWidth, frameHeight, fit);
    PreviewThrottle throttle(preview);
    // At least 1, so an empty pass does not divide by zero.
    const double total = static_cast<double>(std::max<int64_t>(TotalFrames(), 1));
    int64_t done = 0;
    auto hand = [&](RenderedFrame frame) {
        throttle.Offer(frame);
        ++done;
        // With a start of 0.6, frame 50 of 200 reports 0.6 + 0.4 * 0.25 = 0.7.
        const double fraction = progressStart + (1.0 - progressStart) * done / total;
        cancelled = progress && !progress(fraction, text(done));
        return !cancelled && queue.Push(std::move(frame));
    };
    for (const EncodedShow& show : shows) {
        ShowPlayback playback;
        // No command handler is passed, as the frame count is already fixed. A movie that fails to
        // load still fills its frames, with black, so later shows and the sound keep their places.
        const bool loaded = playback.Load(show.moviePath, show.movieRate, videoRate, nullptr);
        const int64_t period = std::max<int64_t>(1, show.framesPerPicture);
        bool movedSincePicture = false;
        for (int64_t frame = 0; frame < show.frameCount; ++frame) {
            // AdvanceTo stands first so that an already set flag cannot skip the step; the movie
            // must advance on every frame.
            movedSincePicture = (loaded && playback.AdvanceTo(frame)) || movedSincePicture;
            RenderedFrame picture;
            // With a period of 10, movement at frame 3 is remembered and drawn at frame 10. Frame
            // 0 is drawn regardless, or the previous show's picture would hold on.
            if (frame == 0 || (movedSincePicture && frame % period == 0)) {
                picture = loaded ? renderer.Render(playback.Player()) : renderer.BlackFrame();
                movedSincePicture = false;
            }
            if (!hand(std::move(picture))) {
                return false;
            }
        }
    }
    for (int64_t frame = 0; frame < separatorFrames; ++frame) {
        // The separator is sent once and then held by empty frames.
        if (!hand(frame == 0 ? separator : RenderedFrame{})) {
            return false;
        }
    }
    return true;
}

}  // namespace tarveny
