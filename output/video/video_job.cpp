/*
 * Makes a video from staged shows in three passes over one list: timing finds each show's length
 * and place, sound puts clips at those frames, and encoding draws the same frames into an AVI or
 * an MPEG stream. The timing table and the frame counts carry results from the first pass to the
 * later ones, so the order is fixed. An MPEG stream then goes on to the disc writer. Cancelling
 * and failing both come back through Run, which empties the working folders before it returns.
 */
#include "output/video/video_job.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "core/files/file_operations.h"
#include "media/sound_track.h"
#include "output/video/avi_frame_sink.h"
#include "output/video/avi_writer.h"
#include "output/video/mpeg_frame_sink.h"
#include "output/video/separator_frame.h"
#include "output/video/show_sound_pass.h"
#include "output/video/show_timing_pass.h"
#include "output/video/staged_show_source.h"
#include "output/video/video_cd_writer.h"
#include "platform/cd/xorriso_cd_writer.h"

namespace tarveny {
namespace {

constexpr double kTimingShare = 0.3;
// The point where the sound pass ends, not its length. RunSoundPass reaches it as twice the timing
// share, so the two values must change together.
constexpr double kSoundShare = 0.6;
constexpr int32_t kSeparatorSeconds = 3;
// Reduced animation's pictures of the playing show: enough to follow each photo's coming
// in, few enough to make the video several times faster than with every picture.
constexpr double kReducedPicturesPerSecond = 3;

constexpr const char* kNoShows = "Creating Video failed!\nTemporary file does not exist.";
constexpr const char* kCodecRefused =
    "Creating Video failed!\nSelected CODEC does not support output width and height.";
constexpr const char* kAviNotOpened = "Creating Video failed!\nCannot open AVI file for writing.";
constexpr const char* kAviFramesFailed = "Creating Video CD failed!\nThere are some missing frames.";
constexpr const char* kNoMpegEncoder = "Creating Video failed!\nFailed to produce MPEG file";
constexpr const char* kMpegFailed = "Creating Video failed!\nFailed to produce MPEG file.";
constexpr const char* kDiscFull =
    "Creating Video failed!\nThere is not enough free space on the drive of the output file.";
constexpr const char* kAviDone = "Your AVI is successfully created.\nDo you want to open the folder now?";

// The index counts from 0 and the text from 1; a lone show gets no number.
std::string ShowProgressText(const char* what, int32_t showIndex, int32_t showCount) {
    return showCount == 1 ? std::string(what) + " for show. "
                          : std::string(what) + " for show " + std::to_string(showIndex + 1) + ". ";
}

// The folder itself goes only when emptying it succeeded, and a failure to remove it does not
// change the job's result.
void RemoveFolder(const std::string& folder) {
    if (FolderExists(folder) && EmptyFolder(folder)) {
        std::error_code ignored;
        std::filesystem::remove(folder, ignored);
    }
}

VideoJobResult Failure(std::string message) {
    return VideoJobResult{VideoJobOutcome::Failed, std::move(message)};
}

}  // namespace

// The number is the one in the staged file names and the key into the timing table and the frame
// counts. It can differ from the position in the list when a show is missing. A frame count below
// 1 makes the later passes skip the show.
struct VideoJob::StagedShow {
    int32_t number = 0;
    std::string moviePath;
    std::string showPath;
    int32_t photoCount = 0;
    double movieRate = 0;
    int64_t firstFrame = 0;
    int64_t frameCount = 0;
};

// The burn folder is derived from the settings_ member, because the parameter has been moved from,
// so settings_ must be initialised first. It lies beside the output file, which lets VideoCdWriter
// keep files by renaming them. The source is held by reference and must outlive the job.
VideoJob::VideoJob(AviSettings settings, CaptureJob job, std::string scratchFolder,
                   StagedShowSource& source)
    : settings_(std::move(settings)),
      job_(std::move(job)),
      scratchFolder_(std::move(scratchFolder)),
      burnFolder_(std::filesystem::path(settings_.OutputPath).parent_path().string() + "/burn-qxx"),
      source_(source) {}

bool VideoJob::IsReducedAnimation() const {
    return settings_.AnimType == AviSettings::kReducedAnimation;
}

int64_t VideoJob::FramesPerPicture() const {
    if (!IsReducedAnimation()) {
        return 1;
    }
    // At 25 frames a second this is 8.33, rounded to 8; at 1 frame a second it would round to 0,
    // so it is raised to 1.
    return std::max<int64_t>(1, std::llround(StreamRate().FramesPerSecond() / kReducedPicturesPerSecond));
}

// The timing, sound and encoding passes all take their rate from here. Frame numbers found by one
// would not fit the others if the rates differed.
VideoRate VideoJob::StreamRate() const {
    if (settings_.VideoType == AviSettings::kAvi) {
        return AviWriter::RateOf(static_cast<float>(settings_.Fps));
    }
    return MpegEncoder::RateOf(settings_.PAL);
}

std::string VideoJob::OutputFile() const {
    std::filesystem::path path(settings_.OutputPath);
    // Whatever extension the chosen path has is replaced, so "show.avi" becomes "show.mpg" for a
    // disc.
    path.replace_extension(settings_.VideoType == AviSettings::kAvi ? ".avi" : ".mpg");
    return path.string();
}

std::vector<VideoJob::StagedShow> VideoJob::FindStagedShows() const {
    std::vector<StagedShow> shows;
    for (int32_t number = 0; number < job_.ShowCount; ++number) {
        StagedShow show;
        show.number = number;
        show.showPath = scratchFolder_ + "/" + std::to_string(number) + ".qvm";
        show.moviePath = scratchFolder_ + "/" + std::to_string(number) + ".swf";
        // Both files are needed. With shows 0 and 2 complete and 1 not, the list holds two entries
        // that keep the numbers 0 and 2.
        if (FileExists(show.showPath) && FileExists(show.moviePath)) {
            shows.push_back(show);
        }
    }
    return shows;
}

VideoJobResult VideoJob::Run(const ProgressCallback& progress,
                             const VideoEncodingPass::PreviewCallback& preview) {
    timing_.Reset(job_.ShowCount);
    // One entry for each show number, 0 for those not staged. A negative count is raised to 0
    // first, since as an unsigned size it would be huge.
    frameCounts_.assign(static_cast<std::size_t>(std::max(job_.ShowCount, 0)), 0);
    VideoJobResult result;
    std::vector<StagedShow> shows = FindStagedShows();
    if (progress) {
        progress(0.001, "Initializing...");
    }
    SoundTrack track;
    // Both passes return false only when the user stopped, and a stop in the first keeps the
    // second from starting. The test that follows is also true for an empty list.
    if (!RunTimingPass(shows, progress) || !RunSoundPass(shows, track, progress)) {
        result = VideoJobResult{VideoJobOutcome::Cancelled, {}};
    } else if (std::all_of(shows.begin(), shows.end(),
                           [](const StagedShow& show) { return show.frameCount < 1; })) {
        // No show was staged, or none of their movies played.
        result = Failure(kNoShows);
    } else {
        result = RunEncodingPass(shows, track, progress, preview);
    }
    track.Clear();
    // Reached after success, failure and cancelling alike. Files to be kept have already been
    // moved out of the burn folder by then.
    CleanUp();
    return result;
}

bool VideoJob::RunTimingPass(std::vector<StagedShow>& shows, const ProgressCallback& progress) {
    int64_t nextFrame = 0;
    for (std::size_t index = 0; index < shows.size(); ++index) {
        StagedShow& show = shows[index];
        if (!source_.Open(show.showPath)) {
            // The frame count stays 0, so the show takes no place in the video and the later
            // passes leave it out.
            continue;
        }
        show.photoCount = std::clamp(source_.PhotoCount(), 0, PhotoTimingTable::kMaxPhotos);
        show.movieRate = source_.MovieFrameRate();
        // Shows follow one another without a gap: after shows of 300 and 200 frames the third
        // starts at frame 500.
        show.firstFrame = nextFrame;
        auto keepGoing = [&](double showDone) {
            // Halfway through the second of two shows this is (1 + 0.5) / 2 = 0.75, reported as
            // 0.3 * 0.75 = 0.225.
            const double done = (static_cast<double>(index) + showDone) / shows.size();
            return !progress || progress(kTimingShare * done, "Initializing...");
        };
        if (!TimeMovie(show, keepGoing)) {
            // A stopped show has a frame count of -1, so leaving here also keeps that value out of
            // the running sum.
            return false;
        }
        frameCounts_[static_cast<std::size_t>(show.number)] = show.frameCount;
        nextFrame += show.frameCount;
    }
    return true;
}

bool VideoJob::TimeMovie(StagedShow& show, const std::function<bool(double)>& keepGoing) {
    ShowTimingPass pass;
    pass.moviePath = show.moviePath;
    pass.movieRate = show.movieRate;
    pass.videoRate = StreamRate();
    pass.show = show.number;
    pass.photoCount = show.photoCount;
    pass.firstFrame = show.firstFrame;
    // The job's own estimate wins when it is positive; otherwise the settings work one out from
    // the photo count. The limit also bounds a movie that does not end by itself.
    pass.frameLimit = job_.FrameEstimate(show.number) > 0
                          ? job_.FrameEstimate(show.number)
                          : settings_.EstimateFrameCount(show.photoCount,
                                                         job_.StepValue(show.number), 0);
    // The division cannot meet a zero limit, because the timing loop asks only while its count is
    // below the limit. A show that ends before its limit makes the progress jump ahead.
    show.frameCount = pass.Run(timing_, [&](int64_t frame) {
        return keepGoing(static_cast<double>(frame) / pass.frameLimit);
    });
    // Zero means that the movie did not load, which drops this show but lets the job go on; only a
    // negative count is a stop.
    return show.frameCount >= 0;
}

bool VideoJob::RunSoundPass(const std::vector<StagedShow>& shows, SoundTrack& track,
                            const ProgressCallback& progress) {
    const auto showCount = static_cast<int32_t>(shows.size());
    for (int32_t index = 0; index < showCount; ++index) {
        const StagedShow& show = shows[static_cast<std::size_t>(index)];
        // The source is opened again for each show, since the timing pass left it at the last one
        // it opened.
        if (show.frameCount < 1 || !source_.Open(show.showPath)) {
            continue;
        }
        ShowSoundPass pass;
        pass.show = show.number;
        pass.photoCount = show.photoCount;
        pass.videoRate = StreamRate();
        pass.scratchFolder = scratchFolder_;
        const std::string text = ShowProgressText("Processing audio", index, showCount);
        const bool finished = pass.Run(source_, timing_, track, [&](double done) {
            // Runs from 0.3 to 0.6: halfway through the second of two shows it is 0.3 * (1 + 0.75)
            // = 0.525. Skipped shows still count, so the value jumps over them.
            const double fraction = kTimingShare * (1 + (index + done) / showCount);
            return !progress || progress(fraction, text);
        });
        if (!finished) {
            return false;
        }
    }
    // Done once the clips of all shows are in the track, as a later clip could change the peak.
    track.FindPeak();
    return true;
}

VideoJobResult VideoJob::RunEncodingPass(const std::vector<StagedShow>& shows, SoundTrack& track,
                                         const ProgressCallback& progress,
                                         const VideoEncodingPass::PreviewCallback& preview) {
    const bool avi = settings_.VideoType == AviSettings::kAvi;
    VideoEncodingPass pass;
    pass.frameWidth = settings_.GetFrameWidth();
    pass.frameHeight = settings_.GetFrameHeight();
    pass.fit = avi ? FrameFit::WholeFrame : FrameFit::TelevisionSafe;
    pass.videoRate = StreamRate();
    for (const StagedShow& show : shows) {
        // Dropping shows without frames shifts nothing, because they took no frame numbers in the
        // timing pass.
        if (show.frameCount > 0) {
            pass.shows.push_back(EncodedShow{show.moviePath, show.movieRate, show.frameCount, FramesPerPicture()});
        }
    }
    pass.separator = MakeSeparatorFrame(pass.frameWidth, pass.frameHeight, pass.fit, scratchFolder_);
    // The product is cut to a whole number before 1 is added: 25 frames a second give 76 frames,
    // 29.97 give 90.
    pass.separatorFrames = static_cast<int64_t>(settings_.GetFps() * kSeparatorSeconds) + 1;
    pass.progressStart = kSoundShare;
    bool cancelled = false;
    VideoWriteStatus status = VideoWriteStatus::Failed;
    if (avi) {
        AviFrameSink sink(settings_, OutputFile());
        // Asked before the pass starts, so a refused frame size costs no rendering.
        if (!sink.CompressorAcceptsSize()) {
            return Failure(kCodecRefused);
        }
        auto text = [](int64_t frame) {
            return "Compressing movie frame " + std::to_string(frame) + "... ";
        };
        status = pass.Run(sink, track, progress, text, preview, cancelled);
        // A cancelled pass also reports Failed, so the flag must be looked at before an error
        // message is chosen. A full disc is left for the shared check below.
        if (status == VideoWriteStatus::Failed && !cancelled) {
            return Failure(sink.Opened() ? kAviFramesFailed : kAviNotOpened);
        }
    } else {
        if (!LoadMpegEncoder()) {
            return Failure(kNoMpegEncoder);
        }
        // The disc image is made beside the stream, in the burn folder.
        CreateFolderPath(burnFolder_);
        // The cast needs the disc values of VideoType to equal those of MpegKind. The file name
        // must stay the one VideoCdWriter passes to vcdimager.
        MpegFrameSink sink(static_cast<MpegKind>(settings_.VideoType), settings_.PAL,
                           burnFolder_ + "/movie.mpg");
        auto text = [](int64_t) { return std::string("Making MPEG stream"); };
        status = pass.Run(sink, track, progress, text, preview, cancelled);
        if (status == VideoWriteStatus::Failed && !cancelled) {
            return Failure(kMpegFailed);
        }
    }
    if (cancelled) {
        return VideoJobResult{VideoJobOutcome::Cancelled, {}};
    }
    if (status == VideoWriteStatus::DiscFull) {
        return Failure(kDiscFull);
    }
    if (avi) {
        return VideoJobResult{VideoJobOutcome::Succeeded, kAviDone};
    }
    // The AVI was written straight to its place, while the MPEG stream still lies in the burn
    // folder and reaches the user through this step.
    return MakeDisc(progress);
}

// Without a chosen image, the device is the one in the settings or else the first writer found. An
// empty device makes the writer keep the image instead of burning.
VideoJobResult VideoJob::MakeDisc(const ProgressCallback& progress) const {
    // Burning cannot be stopped half way: the progress's answer is not asked for.
    if (progress) {
        progress(1.0, "Writing the Video CD...");
    }
    const VideoCdWriter writer(burnFolder_, OutputFile());
    // Drives are listed here, off the interface thread, unless one was chosen.
    const std::string device = settings_.DiscImageChosen      ? std::string()
                               : settings_.DiscWriter.empty() ? FirstCdWriterDevice()
                                                              : settings_.DiscWriter;
    // AVI jobs do not come here, so any type other than the plain Video CD means the super
    // variant. The delete setting is turned round, because the writer asks what to keep.
    const VideoCdResult written =
        writer.Write(settings_.Name, settings_.VideoType != AviSettings::kVideoCd,
                     !settings_.DeleteTempFile, device, settings_.DiscImageChosen);
    return VideoJobResult{written.succeeded ? VideoJobOutcome::Succeeded : VideoJobOutcome::Failed,
                          written.message};
}

// An AVI job makes no burn folder; RemoveFolder passes over a folder that does not exist.
void VideoJob::CleanUp() const {
    RemoveFolder(scratchFolder_);
    RemoveFolder(burnFolder_);
}

}  // namespace tarveny
