/*
 * Runs one video job on a worker thread and shows its progress, preview and result on the page.
 * OnActivate starts the job; the worker leaves the widgets alone and queues calls that run on the
 * page's thread. The two sides share the atomic cancelled_, which reaches the job as the return
 * value of PostProgress, while running_ and burning_ are used on the page's thread alone. A
 * finished job comes back through OnJobFinished, which joins the worker, reports and calls Finish
 * to reset the page and show the next one. Settings and capture job must be set before activation,
 * because the job gets copies.
 */
#include "output/video_pages/capture_swf_dlg.h"

#include <QMetaObject>

#include <algorithm>
#include <span>
#include <vector>

#include "core/files/path_names.h"
#include "core/picture/pixel_rows.h"
#include "output/video/document_show_source.h"
#include "output/video/video_job.h"
#include "output/video_pages/video_preview_view.h"
#include "platform/drawing/cdc.h"
#include "platform/memory_reuse.h"
#include "platform/profile.h"
#include "platform/prompt_service.h"
#include "platform/shell.h"
#include "platform/thread_hand_off.h"
#include "ui/controls/progress_bar.h"
#include "ui/controls/theme.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/mfc/window_events.h"
#include "ui/services/main_window_services.h"

namespace tarveny {
namespace {

constexpr HoverButtonLook kCaptureCancelButton = {kBusyCancelButtonId, 260, "Cancel"};
constexpr int32_t kCaptureMargin = 10;
constexpr int32_t kCaptureBarHeight = 19;
constexpr int32_t kCaptureBarRightGap = 100;
constexpr int32_t kCaptureCancelHeight = 22;
constexpr int32_t kCaptureAreaMargin = 20;
constexpr int32_t kCaptureBoxGrowth = 20;

}  // namespace

CCaptureSWFDlg::CCaptureSWFDlg(QWidget* mainWindow) : CCaptureSWFDlg(mainWindow, AppProfile()) {}

CCaptureSWFDlg::CCaptureSWFDlg(QWidget* mainWindow, Profile& profile)
    : CPageDialog(kTemplateId, mainWindow, kPageColor),
      profile_(profile),
      source_(std::make_unique<DocumentShowSource>()) {
    settings_.Load(profile_);
}

CCaptureSWFDlg::~CCaptureSWFDlg() {
    // Joined while the members are still alive, since the worker calls back into this page and the
    // job reads through source_.
    StopJob();
}

CCaptureSWFDlg* CCaptureSWFDlg::Find(const QWidget* from) {
    MainWindowServices* window = FindMainWindowServices(from);
    // Also null when the page under that number is of another class, so callers must test the
    // result.
    return window != nullptr ? dynamic_cast<CCaptureSWFDlg*>(window->GetPage(kCaptureMoviePage)) : nullptr;
}

void CCaptureSWFDlg::SetAviSettings(const AviSettings& settings) {
    settings_.CopyFrom(settings);
    settings_.Save(profile_);
}

void CCaptureSWFDlg::SetCaptureJob(float captureRate, float secondsPerFrame,
                                   const std::string& frameCountList, int32_t showCount,
                                   std::span<const int32_t> secondsPerPhoto) {
    // Built from settings_ as they are now, so SetAviSettings has to come first.
    captureJob_ = CaptureJob::Make(settings_, captureRate, secondsPerFrame, frameCountList, showCount,
                                   secondsPerPhoto);
}

void CCaptureSWFDlg::SetShowSource(std::unique_ptr<StagedShowSource> source) {
    // A running job holds a reference to the present source, so it cannot be replaced then.
    // Refusing null lets StartJob dereference source_ without a test.
    if (!running_ && source != nullptr) {
        source_ = std::move(source);
    }
}

bool CCaptureSWFDlg::OnInitDialog() {
    CPageDialog::OnInitDialog();
    preview_ = Attach(kPreviewId, new CVideoPreviewView);
    AttachHoverButton(kCaptureCancelButton);
    // The area stays hidden and serves as a measure: Layout places the preview by it and
    // OnEraseBkgnd draws the box around it.
    ShowDlgItem(kAreaId, false);
    return true;
}

// Busy for the page's controls, but without holding the program's close: closing during a
// job cancels it instead (the destructor).
void CCaptureSWFDlg::OnActivate() {
    if (running_) {
        return;
    }
    BeginProgress(false);
    SetWindowBusy(this, nullptr, false);
    StartJob();
    // Must follow StartJob, because ShowProgress does nothing until running_ is set.
    ShowProgress(0.001, "Initializing...");
    UpdateControls();
}

std::string CCaptureSWFDlg::ScratchFolder() const {
    return JoinPath(GetFolderPath(settings_.OutputPath), "scratch-qxx");
}

void CCaptureSWFDlg::StartJob() {
    // StopJob sets cancelled_, so the flag is cleared after it; the other way round, the new job
    // would be cancelled at its first progress report.
    StopJob();
    cancelled_ = false;
    burning_ = false;
    running_ = true;
    if (preview_ != nullptr) {
        preview_->Clear();
    }
    auto job = std::make_unique<VideoJob>(settings_, captureJob_, ScratchFolder(), *source_);
    // The lambda owns the job, which therefore lasts as long as the thread needs it.
    worker_ = std::jthread([this, job = std::move(job)] {
        const VideoJobResult result =
            job->Run([this](double fraction, const std::string& text) { return PostProgress(fraction, text); },
                     [this](const RenderedFrame& frame) { PostPreview(frame); });
        // The result is captured by value, as the local one is gone by the time the page's thread
        // runs the call.
        QMetaObject::invokeMethod(this, HandedOffCall([this, result] { OnJobFinished(result); }),
                                  Qt::QueuedConnection);
    });
}

void CCaptureSWFDlg::StopJob() {
    // Set before the join, which would otherwise wait for the whole video. Call this on the page's
    // thread only: a thread cannot join itself. After a join the worker is no longer joinable, so
    // calling again is harmless.
    cancelled_ = true;
    if (worker_.joinable()) {
        worker_.join();
    }
}

bool CCaptureSWFDlg::PostProgress(double fraction, const std::string& text) {
    QMetaObject::invokeMethod(this, HandedOffCall([this, fraction, text] { ShowProgress(fraction, text); }),
                              Qt::QueuedConnection);
    // False tells the job to cancel, so a cancel takes effect at the next progress report.
    return !cancelled_;
}

// The job's frames are 32-bit pixels (0xXXRRGGBB); the view shows R, G, B rows.
void CCaptureSWFDlg::PostPreview(const RenderedFrame& frame) {
    const auto width = static_cast<std::size_t>(std::max(frame.width, 0));
    const auto height = static_cast<std::size_t>(std::max(frame.height, 0));
    // The loop below reads four bytes a pixel, so a shorter buffer is dropped: 320 by 240 needs
    // 307200 bytes and gives 230400 bytes of RGB. Negative sizes have become 0 above.
    if (width == 0 || frame.pixels.size() < width * height * 4) {
        return;
    }
    std::vector<uint8_t> rgb(width * height * 3);
    for (std::size_t y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(frame.pixels.data() + y * width * 4);
        CopyXrgbRow(std::span(row, width), std::span(rgb).subspan(y * width * 3, width * 3),
                    frame.width);
    }
    // The converted copy moves into the call, so the job's frame is not needed after this returns.
    QMetaObject::invokeMethod(
        this, HandedOffCall([this, rgb = std::move(rgb), width = frame.width, height = frame.height]() mutable {
            // Tested when the call runs, so a frame still queued when the job ends does not
            // reappear in the cleared preview.
            if (preview_ != nullptr && running_) {
                preview_->SetFrame(std::move(rgb), width, height);
            }
        }),
        Qt::QueuedConnection);
}

void CCaptureSWFDlg::ShowProgress(double fraction, const std::string& text) {
    // Progress still queued after the end of the job is ignored.
    if (!running_ || GetProgressBar() == nullptr) {
        return;
    }
    GetProgressBar()->SetCaption(text);
    GetProgressBar()->SetPos(ProgressPosition(static_cast<float>(fraction)));
    // The disc is written after the last frame; stopping the burn would ruin the disc.
    const bool burning = fraction >= 1.0 && settings_.VideoType != AviSettings::kAvi;
    // The controls are updated only when the state changes, not at each report. For a kind other
    // than AVI, 0.99 leaves Cancel enabled and 1.0 disables it.
    if (burning != burning_) {
        burning_ = burning;
        UpdateControls();
    }
}

void CCaptureSWFDlg::OnJobFinished(const VideoJobResult& result) {
    // Finish may have ended the job while this call was queued; its result is then dropped.
    if (!running_) {
        return;
    }
    StopJob();
    // Cleared before the message is shown, so that late progress and frames are ignored meanwhile.
    running_ = false;
    ReportResult(result);
    Finish(kBurnToCDPage, true);
}

void CCaptureSWFDlg::ReportResult(const VideoJobResult& result) {
    switch (result.outcome) {
        case VideoJobOutcome::Cancelled:
            return;
        case VideoJobOutcome::Failed:
            Prompt({PromptKind::Error, result.message});
            return;
        case VideoJobOutcome::Succeeded:
            break;
    }
    // An AVI's message is put as a question, and Yes opens the folder that holds the output.
    if (settings_.VideoType != AviSettings::kAvi) {
        Prompt({PromptKind::Information, result.message});
    } else if (Prompt({PromptKind::Question, result.message, PromptButtons::YesNo}) == PromptAnswer::Yes) {
        ShellOpen(GetFolderPath(settings_.OutputPath));
    }
}

void CCaptureSWFDlg::Finish(int32_t page, bool activate) {
    // Finish can be called directly while a job runs, so it joins here too; after OnJobFinished
    // there is nothing left to join.
    StopJob();
    // The job's frames, freed in its threads' heaps, would otherwise stay with the program.
    ReturnFreedMemory();
    running_ = false;
    burning_ = false;
    if (IsBusy()) {
        EndProgress();
    }
    if (preview_ != nullptr) {
        preview_->Clear();
    }
    // Comes after EndProgress and the flags, because the Cancel button follows IsBusy and
    // burning_.
    UpdateControls();
    if (MainWindowServices* window = FindMainWindowServices(this)) {
        window->ShowPage(page, activate);
    }
}

void CCaptureSWFDlg::OnCancel() {
    // Only asks: the page stays until the job returns and OnJobFinished runs. The request is
    // ignored during a burn.
    if (running_ && !burning_) {
        cancelled_ = true;
    }
}

void CCaptureSWFDlg::OnCommand(int32_t id, int32_t code) {
    if (id == kBusyCancelButtonId && code == BN_CLICKED) {
        OnCancel();
        return;
    }
    CPageDialog::OnCommand(id, code);
}

void CCaptureSWFDlg::UpdateControls() {
    CPageDialog::UpdateControls();
    ShowDlgItem(kBusyCancelButtonId, IsBusy());
    EnableDlgItem(kBusyCancelButtonId, IsBusy() && !burning_);
}

void CCaptureSWFDlg::Layout(int32_t left, int32_t /*top*/, int32_t right, int32_t bottom) {
    QWidget* bar = GetDlgItem(kProgressBarId);
    QWidget* cancel = GetDlgItem(kBusyCancelButtonId);
    QWidget* area = GetDlgItem(kAreaId);
    // Before OnInitDialog has attached the preview there is nothing to lay out.
    if (bar == nullptr || cancel == nullptr || area == nullptr || preview_ == nullptr) {
        return;
    }
    // The Cancel is taller than the bar and shares its top: the bar stands that much higher,
    // so that the whole button shows.
    const int32_t barTop = bottom - kCaptureCancelHeight;
    // With left 0 and right 800 the bar starts at 10 and is 690 wide, so its last pixel is 699 and
    // Cancel starts at 705.
    bar->setGeometry(left + kCaptureMargin, barTop, std::max(1, right - kCaptureBarRightGap - left - kCaptureMargin),
                     kCaptureBarHeight);
    cancel->setGeometry(bar->geometry().right() + 1 + 5, barTop, cancel->width(), kCaptureCancelHeight);
    // With bottom 600 the bar's top is 578 and the area ends at 557. The box drawn 20 pixels
    // outside the area then ends at 577, just above the bar.
    const int32_t areaBottom = barTop + 4 - 25;
    area->setGeometry(left + kCaptureAreaMargin, area->y(), std::max(0, right - kCaptureAreaMargin * 2 - left),
                      std::max(0, areaBottom - area->y()));
    const QRect areaRect = area->geometry();
    // QRect's right and bottom name the last pixel inside, so 1 is added to pass the edges just
    // past it.
    const PixelRect placed = PlaceVideoPreview(
        {areaRect.left(), areaRect.top(), areaRect.right() + 1, areaRect.bottom() + 1});
    preview_->setGeometry(placed.left, placed.top, placed.Width(), placed.Height());
}

void CCaptureSWFDlg::OnEraseBkgnd(CDC& dc) {
    dc.FillSolidRect(PixelRect::FromSize(0, 0, width(), height()), kPageColor);
    if (QWidget* area = GetDlgItem(kAreaId)) {
        const QRect rect = area->geometry();
        // The box grows by the same 20 pixels that Layout leaves at the area's sides, so it
        // reaches the left and right edges of the layout.
        DrawRoundBox(dc,
                     {rect.left() - kCaptureBoxGrowth, rect.top() - kCaptureBoxGrowth,
                      rect.right() + 1 + kCaptureBoxGrowth, rect.bottom() + 1 + kCaptureBoxGrowth},
                     1, kBoxColor, true);
    }
}

}  // namespace tarveny
