#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "output/video/bounded_frame_queue.h"
#include "output/video/frame_geometry.h"
#include "output/video/video_rate.h"
#include "platform/progress_callback.h"
#include "platform/video/video_file_writer.h"

namespace tarveny {

class FrameSink;
class SoundTrack;

// A show as the encoding pass replays it.
struct EncodedShow {
    std::string moviePath;
    double movieRate = 0;
    int64_t frameCount = 0;
    // A new picture at most every this many frames (those between hold it): 1 for full
    // animation, more for reduced.
    int64_t framesPerPicture = 1;
};

// The encoding pass: replays every show as the timing pass played it, drawing a frame only
// when the movie moved (and, with reduced animation, a picture period began), then the
// separator; a second thread encodes meanwhile through the
// sink, the two joined by a small queue. Progress runs from `progressStart` to 1.0 with the
// text given for each frame; false cancels within a frame.
class VideoEncodingPass {
  public:
    using PreviewCallback = std::function<void(const RenderedFrame& smallCopy)>;
    using FrameText = std::function<std::string(int64_t frame)>;

    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    FrameFit fit = FrameFit::WholeFrame;
    VideoRate videoRate;
    std::vector<EncodedShow> shows;
    // The separator picture at the frame size, and how many frames it lasts.
    RenderedFrame separator;
    int64_t separatorFrames = 0;
    double progressStart = 0.6;

    // Finished when the file is written; Failed or DiscFull otherwise, and Failed with
    // `cancelled` set when the progress said stop (no file is left then).
    VideoWriteStatus Run(FrameSink& sink, SoundTrack& track, const ProgressCallback& progress,
                         const FrameText& text, const PreviewCallback& preview,
                         bool& cancelled) const;

    int64_t TotalFrames() const;

  private:
    // Renders every frame into the queue; false when cancelled (`cancelled` set) or when
    // the sink stopped taking frames.
    bool Render(BoundedFrameQueue& queue, const ProgressCallback& progress, const FrameText& text,
                const PreviewCallback& preview, bool& cancelled) const;
};

// A copy of a frame at most 160 pixels wide, for a preview.
RenderedFrame SmallCopyOf(const RenderedFrame& frame);

}  // namespace tarveny
