/*
 * Plays one show's movie through the video's frames to learn how long it lasts, feeding its
 * commands to the timing table on the way. The loop stops on the caller's refusal, the movie's own
 * end command, a picture that stood still, or the frame limit. The picture test costs a drawing,
 * so it comes last and is reached only once enough photos have finished.
 */
#include "output/video/show_timing_pass.h"

#include "output/video/movie_frame_renderer.h"
#include "output/video/show_playback.h"

namespace tarveny {
namespace {

// Big enough to see a picture change, small enough to cost little.
constexpr int32_t kProbeWidth = 64;
constexpr int32_t kProbeHeight = 48;
constexpr int64_t kStillSeconds = 2;

// Watches the picture for the end of the show once every photo has finished.
class StillnessWatch {
  public:
    explicit StillnessWatch(int64_t stillFrames) : stillFrames_(stillFrames) {}

    // True when the show ends with frame `frame`.
    bool EndsAt(SwfPlayer& player, int64_t frame, bool moved) {
        // The first call draws to get a picture to compare with; later calls draw only after
        // movement. Movement that leaves the pixels equal does not restart the wait.
        if (lastChange_ < 0 || moved) {
            RenderedFrame picture = probe_.Render(player);
            if (lastChange_ < 0 || picture.pixels != last_.pixels) {
                lastChange_ = frame;
                last_ = std::move(picture);
            }
        }
        // With 50 still frames and the last change at frame 100, the show ends with frame 150.
        return frame - lastChange_ >= stillFrames_;
    }

  private:
    MovieFrameRenderer probe_{kProbeWidth, kProbeHeight, FrameFit::WholeFrame};
    RenderedFrame last_;
    int64_t lastChange_ = -1;
    int64_t stillFrames_;
};

}  // namespace

bool IsShowOverCommand(const std::string& command, const std::string& arguments) {
    return command == "finish" && arguments == "0";
}

int64_t ShowTimingPass::Run(PhotoTimingTable& table,
                            const std::function<bool(int64_t frame)>& keepGoing) const {
    ShowPlayback playback;
    table.BeginShow(show);
    bool over = false;
    const bool loaded = playback.Load(
        moviePath, movieRate, videoRate,
        [&](const std::string& command, const std::string& arguments, int64_t frame) {
            table.OnFSCommand(command, arguments, static_cast<int32_t>(firstFrame + frame));
            over = over || IsShowOverCommand(command, arguments);
        });
    if (!loaded) {
        return 0;
    }
    StillnessWatch watch(videoRate.FramesIn(kStillSeconds));
    int64_t count = 0;
    while (count < frameLimit) {
        if (keepGoing && !keepGoing(count)) {
            return -1;
        }
        const bool moved = playback.AdvanceTo(count);
        const bool allFinished = table.FinishedCount() >= photoCount;
        // Counted before the end test, so the frame that ends the show belongs to it.
        ++count;
        if (over || (allFinished && watch.EndsAt(playback.Player(), count - 1, moved))) {
            break;
        }
    }
    // A show starting at frame 500 and lasting 100 frames gets 500 and 599, both inclusive.
    PhotoTiming& whole = table.Entry(show, 0);
    whole.StartFrame = static_cast<int32_t>(firstFrame);
    whole.FinishFrame = static_cast<int32_t>(firstFrame + count - 1);
    return count;
}

}  // namespace tarveny
