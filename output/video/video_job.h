#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "output/video/avi_settings.h"
#include "output/video/capture_job.h"
#include "output/video/photo_timing_table.h"
#include "output/video/video_encoding_pass.h"
#include "platform/progress_callback.h"

namespace tarveny {

class StagedShowSource;
class SoundTrack;

enum class VideoJobOutcome { Succeeded = 1, Failed, Cancelled };

struct VideoJobResult {
    VideoJobOutcome outcome = VideoJobOutcome::Failed;
    // The text to show: an error, or the success text of the kind of video; empty when
    // cancelled.
    std::string message;
};

// Makes the video of the shows the CD page staged in the scratch folder ("0.swf" with
// "0.qvm", "1.swf" with "1.qvm", ...), without a window and faster than real time:
//  1. timing: each movie is stepped frame by frame, its events placed in the timing table;
//  2. sound: the track is built from each show's music and sound decorations at the frames
//     the timing gave;
//  3. encoding: the movies are replayed identically and drawn, on this thread, while a
//     second thread encodes the frames and the track to AVI or MPEG; reduced animation
//     draws a few pictures a second of the playing show and holds each, full animation
//     every picture the movie makes;
//  4. disc: a Video CD image is made and burnt;
//  5. the scratch and burn folders are emptied and removed, whatever the outcome.
// Progress: "Initializing..." up to 0.3, the sound up to 0.6, the frames up to 1.0; false
// cancels within a frame.
class VideoJob {
  public:
    VideoJob(AviSettings settings, CaptureJob job, std::string scratchFolder,
             StagedShowSource& source);

    VideoJobResult Run(const ProgressCallback& progress,
                       const VideoEncodingPass::PreviewCallback& preview);

    // The timing of the last run, and the frame count of each show it made (0 for skipped
    // numbers).
    const PhotoTimingTable& Timing() const { return timing_; }
    const std::vector<int64_t>& ShowFrameCounts() const { return frameCounts_; }
    // Where the video goes: OutputPath with ".avi" or ".mpg".
    std::string OutputFile() const;

  private:
    struct StagedShow;

    std::vector<StagedShow> FindStagedShows() const;
    bool RunTimingPass(std::vector<StagedShow>& shows, const ProgressCallback& progress);
    // One show's timing: its movie played. False when cancelled.
    bool TimeMovie(StagedShow& show, const std::function<bool(double done)>& keepGoing);
    bool RunSoundPass(const std::vector<StagedShow>& shows, SoundTrack& track,
                      const ProgressCallback& progress);
    VideoJobResult RunEncodingPass(const std::vector<StagedShow>& shows, SoundTrack& track,
                                   const ProgressCallback& progress,
                                   const VideoEncodingPass::PreviewCallback& preview);
    VideoJobResult MakeDisc(const ProgressCallback& progress) const;
    VideoRate StreamRate() const;
    bool IsReducedAnimation() const;
    // How many frames each picture lasts: 1, or with reduced animation a few.
    int64_t FramesPerPicture() const;
    void CleanUp() const;

    AviSettings settings_;
    CaptureJob job_;
    std::string scratchFolder_;
    std::string burnFolder_;
    StagedShowSource& source_;
    PhotoTimingTable timing_;
    std::vector<int64_t> frameCounts_;
};

}  // namespace tarveny
