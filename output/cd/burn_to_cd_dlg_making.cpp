// The making run of the CD page. Make CD Now asks for the output (CVideoOutputDlg), makes
// the work and burn folders and, in video mode, hands page 12 its capture job; then the
// page's worker prepares the shows of the disc list one after the other, each read into a
// document of its own. After the last one the data disc's folder is completed and written
// by the CD making dialog, or page 12 takes over the video.
#include "output/cd/burn_to_cd_dlg.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>

#include "core/files/file_operations.h"
#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "core/package/movie_packager.h"
#include "output/cd/disc_space.h"
#include "output/cd/make_cd_dlg.h"
#include "output/program/self_running_show.h"
#include "output/video/frame_encoding_benchmark.h"
#include "output/video_pages/video_output_dlg.h"
#include "platform/cd/cd_writer.h"
#include "platform/folders.h"
#include "platform/memory_reuse.h"
#include "platform/prompt_service.h"
#include "show/document/quintaloe_doc.h"
#include "ui/dialogs/busy_work.h"
#include "ui/dialogs/do_not_warn.h"
#include "ui/lists/cd_show_list_ctrl.h"
#include "ui/lists/show_thumb_item.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/edited_show.h"
#include "ui/services/main_window_services.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

// Both run folders are joined to the chosen output folder and emptied when a run starts, so
// whatever a folder of this name already holds is lost.
constexpr const char* kBurnWorkFolderName = "scratch-qxx";
constexpr const char* kBurnFolderName = "burn-qxx";
constexpr const char* kBurnViewerName = "tarveny-viewer.run";
// CompleteBurnFolder copies these in a loop but marks them executable by index, so a third name
// has to be added there as well.
constexpr std::array<const char*, 2> kBurnStarterNames = {"play.sh", "autorun.sh"};
// Seconds per photo given for a list row that is no show, so that the seconds stay in step with
// the rows.
constexpr int32_t kBurnMissingSeconds = 5;
// A SWF header holds the frame rate as 8.8 fixed point.
constexpr int32_t kBurnHighestFrameRate = 255;
// What the movie export takes for the template's own frame rate.
constexpr float kBurnTemplateFrameRate = -1.0f;

// Frames are drawn off screen: covering the window or using the computer meanwhile spoils
// nothing.
const char* const kBurnVideoWarning =
    "The video creation process will be started.\nIt takes a while. Tarveny draws every frame itself, so you "
    "can go on using your computer meanwhile.";
const char* const kBurnComponentMissing =
    "One of the component required to make CD is missing. Please reinstall the software";

// A failure comes back as false instead of an exception, since the overload with an error code is
// used.
bool CopyReplacing(const std::string& source, const std::string& target) {
    std::error_code error;
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, error);
    return !error;
}

// Replace mode sets exactly rwxr-xr-x and drops whatever bits the file had. It returns false when
// the file does not exist.
bool MakeDiscFileExecutable(const std::string& path) {
    std::error_code error;
    fs::permissions(path,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                        fs::perms::others_exec,
                    fs::perm_options::replace, error);
    return !error;
}

// A run folder found as a link is dropped as a link: emptying it would empty whatever
// folder it points to.
void EmptyRunFolder(const std::string& folder) {
    std::error_code ignored;
    if (fs::is_symlink(folder, ignored)) {
        fs::remove(folder, ignored);
    } else {
        EmptyFolder(folder);
    }
}

// The path is empty until a first run has set it. The folder is emptied first because fs::remove
// takes only an empty directory; if something in it could not be deleted, the folder stays and no
// error is reported.
void RemoveFolder(const std::string& folder) {
    if (folder.empty()) {
        return;
    }
    EmptyRunFolder(folder);
    std::error_code ignored;
    fs::remove(folder, ignored);
}

// Gives null for a row that holds no show, so callers must test the result before using it.
CShowThumbItem* DiscShowAt(const CCdShowListCtrl& list, int32_t index) {
    return dynamic_cast<CShowThumbItem*>(list.GetItem(index));
}

// What the worker needs to stage the disc's shows: copies taken when the run starts.
struct DiscStaging {
    // One entry per row of the disc list, empty for a row without a show, so that the count in the
    // progress text matches the list.
    std::vector<std::string> paths;
    bool videoMode = false;
    bool reducedAnimation = false;
    int32_t captureFrameRate = 0;
    std::string burnFolder;
    std::string workFolder;
};

// The number passed is the count of shows staged so far, not the row. If the second of three shows
// fails, the first and third still get 0 and 1, without a gap.
bool StageDataDiscShow(const DiscStaging& staging, QuintaloeDoc& show, int32_t prepared) {
    return show.WriteExportedAnim(
        MakeUniqueFileName(JoinPath(staging.burnFolder, DataDiscShowName(prepared))));
}

// A staged show without its movie would be made into a video of the wrong length and
// sounds, so it is taken back.
bool StageVideoShowWithMovie(const DiscStaging& staging, QuintaloeDoc& show, const std::string& path,
                             int32_t prepared, float frameRate, const ProgressCallback& progress) {
    // The show file and its movie share the number as their base name, for example "0.qvm" and
    // "0.swf", which is what pairs them.
    const std::string staged = JoinPath(staging.workFolder, std::to_string(prepared));
    if (!CopyReplacing(path, staged + ".qvm")) {
        return false;
    }
    const bool exported = show.ExportSwfFile(staged + ".swf", frameRate, progress, true);
    if (!exported) {
        std::error_code ignored;
        fs::remove(staged + ".qvm", ignored);
        fs::remove(staged + ".swf", ignored);
    }
    return exported;
}

bool StageDiscShow(const DiscStaging& staging, QuintaloeDoc& show, const std::string& path,
                   int32_t prepared, const ProgressCallback& progress) {
    if (!staging.videoMode) {
        return StageDataDiscShow(staging, show, prepared);
    }
    // Reduced animation plays the movie at the template's own rate.
    return StageVideoShowWithMovie(staging, show, path, prepared,
                                   staging.reducedAnimation ? kBurnTemplateFrameRate
                                                            : static_cast<float>(staging.captureFrameRate),
                                   progress);
}

// The shows staged; stops between shows once cancelled.
int32_t StageDiscShows(const DiscStaging& staging, const ProgressCallback& progress) {
    int32_t prepared = 0;
    const auto count = static_cast<int32_t>(staging.paths.size());
    for (int32_t index = 0; index < count; ++index) {
        const std::string text = "Preparing show " + std::to_string(index + 1) + "/" + std::to_string(count);
        // The fraction is the share of shows already gone through: with four shows it is 0, 0.25,
        // 0.5 and 0.75. A false answer means cancelled, and the shows staged until then are still
        // counted.
        if (!progress(static_cast<double>(index) / count, text)) {
            break;
        }
        const std::string& path = staging.paths[static_cast<size_t>(index)];
        QuintaloeDoc show;
        // A new document for each show keeps anything of the previous one from carrying over. A
        // show that is missing or does not load is passed over and the loop goes on with the next.
        const bool loaded = FileExists(path) && show.Load(path);
        if (loaded && StageDiscShow(staging, show, path, prepared,
                                    [&progress, &text](double fraction, const std::string&) {
                                        return progress(fraction, text);
                                    })) {
            // Only a success moves the number on, so the next show takes over the number of a
            // failed one.
            ++prepared;
        }
    }
    return prepared;
}

}  // namespace

void CBurnToCDDlg::OnMakeCdNow() {
    if (preparing_ || rightList_ == nullptr || rightList_->GetCount() == 0) {
        return;
    }
    // The page's values and the video settings are brought up to date first, because the path
    // offered in the output dialog is built from them.
    Apply();
    CopyVideoSettings();
    const std::string path = videoMode_ ? RemoveExtension(videoSettings_.OutputPath) + (IsAviVideo() ? ".avi" : ".mpg")
                                        : videoSettings_.OutputDirPath;
    if (!RunOutputDialog(path, GetWorkSpaceKB())) {
        return;
    }
    // Read only after the dialog, which may have changed the path. In video mode the path names a
    // file, so its folder is taken: "/out/trip.mpg" and the data folder "/out" both lead to
    // "/out/burn-qxx".
    const std::string base = videoMode_ ? GetFolderPath(videoSettings_.OutputPath) : videoSettings_.OutputDirPath;
    workFolder_ = JoinPath(base, kBurnWorkFolderName);
    burnFolder_ = JoinPath(base, kBurnFolderName);
    for (const std::string& folder : {workFolder_, burnFolder_}) {
        // A video run leaves its folders behind, so numbered files of an earlier run may still be
        // here and would mix with the new ones. A link is dropped at this step, and a real folder
        // is then made in its place.
        EmptyRunFolder(folder);
        CreateFolderPath(folder);
    }
    StartPreparing();
}

bool CBurnToCDDlg::RunOutputDialog(const std::string& path, int64_t requiredKilobytes) {
    CVideoOutputDlg dialog(this, path, videoMode_, requiredKilobytes, &videoSettings_, &outputSettings_);
    const int32_t result = dialog.DoModal();
    (videoMode_ ? videoSettings_.OutputPath : videoSettings_.OutputDirPath) = dialog.GetPath();
    if (result == IDOK) {
        if (videoMode_) {
            ShowDoNotWarnNotice(this, "VCD", "Warn", kBurnVideoWarning);
        } else {
            outputSettings_.CopyFrom(dialog.GetOutputSettings());
        }
    }
    // Done after Cancel too: the path typed in the dialog is kept and handed back even when no run
    // starts.
    HandBackVideoSettings();
    return result == IDOK;
}

// Adds up the kilobytes that the output dialog is told the run needs. Data mode goes by file size
// alone; video mode needs photo count, music length and seconds per photo, so a show not yet
// loaded is loaded here. Rows without a show add nothing.
int64_t CBurnToCDDlg::GetWorkSpaceKB() {
    int64_t required = 0;
    for (int32_t index = 0; index < rightList_->GetCount(); ++index) {
        CShowThumbItem* show = DiscShowAt(*rightList_, index);
        if (show == nullptr) {
            continue;
        }
        const uint64_t bytes = GetFileLength(show->GetPath());
        if (!videoMode_) {
            required += DataShowKilobytes(bytes);
            continue;
        }
        if (!show->IsLoaded()) {
            show->Load();
        }
        required += videoSettings_.EstimateWorkSpace(show->GetPhotoCount(), static_cast<int64_t>(bytes),
                                                     show->GetMusicSeconds(), show->GetSecondsPerPhoto());
    }
    return required;
}

void CBurnToCDDlg::StartPreparing() {
    preparedShows_ = 0;
    stopped_ = false;
    preparing_ = true;
    showsToPrepare_ = rightList_->GetCount();
    if (videoMode_) {
        // Has to come before the staging copy below, because PrepareCaptureJob sets the
        // captureFrameRate_ that the worker exports the movies with.
        videoSettings_.AnimType == AviSettings::kReducedAnimation ? PrepareReducedCaptureJob() : PrepareCaptureJob();
        videoSettings_.Name = VideoNameOfDiscTitle(discTitle_);
        HandBackVideoSettings();
    }
    DiscStaging staging{{}, videoMode_, videoSettings_.AnimType == AviSettings::kReducedAnimation,
                        captureFrameRate_, burnFolder_, workFolder_};
    // The paths are copied out here so that the worker never touches the list or its items.
    for (int32_t index = 0; index < showsToPrepare_; ++index) {
        const CShowThumbItem* item = DiscShowAt(*rightList_, index);
        staging.paths.push_back(item != nullptr ? item->GetPath() : std::string());
    }
    BusyWork& work = GetBusyWork();
    work.SetCancelControl(kAbortId);
    work.LeaveOn(kPreparingId);
    work.Start<int32_t>(
        [staging](const ProgressCallback& progress) { return StageDiscShows(staging, progress); },
        [this](int32_t prepared) {
            preparedShows_ = prepared;
            // A cancel may reach the worker without going through OnAbort, so its own request flag
            // is asked as well.
            stopped_ = stopped_ || GetBusyWork().IsCancelRequested();
            // While the Abort question is open the end is only noted. OnAbort then carries it out
            // once the answer is known, so the run does not move on behind the question.
            if (questionOpen_) {
                stagingEnded_ = true;
            } else {
                EndStaging();
            }
        },
        BusyWorkShares::Nothing);
    UpdateControls();
}

// The worker's progress names the show it prepares.
bool CBurnToCDDlg::SetProgress(float fraction, const std::string& text) {
    SetPreparingText(text);
    return CPageDialog::SetProgress(fraction, text);
}

void CBurnToCDDlg::EndStaging() {
    // Cleared first, or a later Abort question would end the same staging a second time.
    stagingEnded_ = false;
    if (stopped_) {
        EndRun(true);
    } else {
        FinishPreparing();
    }
}

std::vector<int32_t> CBurnToCDDlg::SecondsPerPhotoOfDiscShows() const {
    std::vector<int32_t> seconds;
    for (int32_t index = 0; index < rightList_->GetCount(); ++index) {
        const CShowThumbItem* show = DiscShowAt(*rightList_, index);
        seconds.push_back(show != nullptr ? show->GetSecondsPerPhoto() : kBurnMissingSeconds);
    }
    return seconds;
}

// The capture rate makes the movie's frames last as long as this machine takes to encode
// one, so that no frame is dropped while the video is made.
void CBurnToCDDlg::PrepareCaptureJob() {
    const auto start = std::chrono::steady_clock::now();
    BenchmarkFrameEncoding(videoSettings_.GetFrameWidth(), videoSettings_.GetFrameHeight());
    const double milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Takes 40 percent of the measured time, in seconds: 50 ms gives 0.02. The floor of 0.0005,
    // reached at 1.25 ms or less, keeps the division below from running towards infinity.
    const double secondsPerFrame = std::max(0.0005, milliseconds * 0.001 * 0.4);
    const QuintaloeDoc* show = GetEditedShow();
    const double movieRate = show != nullptr ? show->GetMovieFrameRate() : 0;
    const double fps = videoSettings_.GetFps() > 0 ? videoSettings_.GetFps() : 1;
    // With a movie rate of 12, 0.02 seconds per frame and 25 fps this gives 12 * 50 / 25 = 24. The
    // movie rate is that of the open show and serves for the whole disc; with no show open it is
    // 0, and the clamp raises the result to 1.
    const double rate = movieRate * (1 / secondsPerFrame) / fps;
    captureFrameRate_ = static_cast<int32_t>(std::clamp(rate, 1.0, static_cast<double>(kBurnHighestFrameRate)));
    std::string frameCounts;
    for (int32_t index = 0; index < rightList_->GetCount(); ++index) {
        const CShowThumbItem* item = DiscShowAt(*rightList_, index);
        const int64_t frames =
            item != nullptr ? videoSettings_.EstimateFrameCount(item->GetPhotoCount(), item->GetSecondsPerPhoto(), 0) : 0;
        // Joins the counts in row order, such as "120#0#300", where 0 stands for a row without a
        // show.
        frameCounts += (index > 0 ? "#" : "") + std::to_string(frames);
    }
    const std::vector<int32_t> seconds = SecondsPerPhotoOfDiscShows();
    if (MainWindowServices* window = FindMainWindowServices(this)) {
        window->ForwardToCaptureSWF(static_cast<float>(captureFrameRate_), static_cast<float>(secondsPerFrame),
                                    frameCounts, rightList_->GetCount(), seconds);
    }
}

// No benchmark is run and no rates or frame counts are passed. captureFrameRate_ keeps its old
// value, which does no harm because reduced staging exports at the template's rate.
void CBurnToCDDlg::PrepareReducedCaptureJob() {
    const std::vector<int32_t> seconds = SecondsPerPhotoOfDiscShows();
    if (MainWindowServices* window = FindMainWindowServices(this)) {
        window->ForwardToCaptureSWF(0, 0, "", rightList_->GetCount(), seconds);
    }
}

void CBurnToCDDlg::OnTimer(int32_t id) {
    // Apply may let further timer ticks in; these are dropped, as are ticks during the Abort
    // question, and the base class does not see them either.
    if (inTimer_ || questionOpen_) {
        return;
    }
    inTimer_ = true;
    if (id == kApplyTimer) {
        Apply();
    }
    inTimer_ = false;
    CPageDialog::OnTimer(id);
}

void CBurnToCDDlg::FinishPreparing() {
    if (preparedShows_ == 0) {
        Prompt({PromptKind::Error, "None of the chosen shows could be prepared."});
        EndRun(true);
        return;
    }
    // The question comes only when shows were lost. Any answer but Yes ends the run and removes
    // what was staged.
    if (preparedShows_ < showsToPrepare_ &&
        Prompt({PromptKind::Question,
                "There are some show will not be burned into CD show due to error.\n\nDo you want to continue?",
                PromptButtons::YesNo}) != PromptAnswer::Yes) {
        EndRun(true);
        return;
    }
    if (videoMode_) {
        // The folders must stay, since they hold the staged shows that the video is made from.
        EndRun(false);
        GoToPage(kCaptureMoviePage, true);
        return;
    }
    // Returns only when the CD making dialog has closed, so the folders can be removed right
    // after, whether or not a disc was written.
    BurnDisc();
    EndRun(true);
}

// The viewer comes from the shipped content, as every package's does; the starters too,
// so that an update reaches the discs made afterwards.
bool CBurnToCDDlg::CompleteBurnFolder() {
    const std::string tools = JoinPath(ShippedContentFolder(), "CDTools");
    bool complete = true;
    for (const char* name : kBurnStarterNames) {
        // After a first failure the remaining steps are skipped, as complete is tested before each
        // call.
        complete = complete && CopyReplacing(JoinPath(tools, name), JoinPath(burnFolder_, name));
    }
    // The staged data shows are in the burn folder, so nothing needed is lost here. The packager
    // is handed the work folder with only its own "tmp" inside.
    EmptyFolder(workFolder_);
    const std::string packageWork = JoinPath(workFolder_, "tmp");
    CreateFolderPath(packageWork);
    const std::string viewer = JoinPath(burnFolder_, kBurnViewerName);
    MoviePackager packager;
    complete = complete && FileExists(SelfRunningViewerPath()) &&
               packager.Build(SelfRunningViewerPath(), workFolder_, viewer, 0, packageWork, "", "", outputSettings_);
    EmptyFolder(workFolder_);
    for (const std::string& name : {std::string(kBurnViewerName), std::string(kBurnStarterNames[0]),
                                    std::string(kBurnStarterNames[1])}) {
        complete = complete && MakeDiscFileExecutable(JoinPath(burnFolder_, name));
    }
    return complete;
}

void CBurnToCDDlg::BurnDisc() {
    if (!CompleteBurnFolder()) {
        Prompt({PromptKind::Error, kBurnComponentMissing});
        return;
    }
    cdDialogRunning_ = true;
    UpdateControls();
    // Each run asks the factory for a new writer. The factory must be set by then, as calling an
    // empty std::function throws.
    CMakeCdDlg dialog(this, burnFolder_, discTitle_, writerFactory_());
    dialog.DoModal();
    cdDialogRunning_ = false;
}

// Clearing preparing_ is what lets OnMakeCdNow start another run, so each way out of a run has to
// come through here.
void CBurnToCDDlg::EndRun(bool removeFolders) {
    if (removeFolders) {
        RemoveRunFolders();
    }
    preparing_ = false;
    ReturnFreedMemory();
    UpdateControls();
}

void CBurnToCDDlg::RemoveRunFolders() {
    RemoveFolder(workFolder_);
    RemoveFolder(burnFolder_);
}

void CBurnToCDDlg::OnAbort() {
    questionOpen_ = true;
    if (Prompt({PromptKind::Question, "Are you sure you want to cancel the CD show making process?",
                PromptButtons::YesNo}) == PromptAnswer::Yes) {
        SetPreparingText("Initialization");
        // Set here as well as by the worker's end, so that a Yes still ends the run when all shows
        // were staged while the question was open.
        stopped_ = true;
        GetBusyWork().Cancel();
        UpdateControls();
    }
    // Reset before EndStaging, which may open prompts and the CD dialog; OnTimer would otherwise
    // ignore its ticks all that time. After a No, a staging that ended meanwhile goes on to the
    // disc or video as usual.
    questionOpen_ = false;
    if (stagingEnded_) {
        EndStaging();
    }
}

}  // namespace tarveny
