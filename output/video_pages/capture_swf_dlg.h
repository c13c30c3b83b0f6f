#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <thread>

#include "output/video/avi_settings.h"
#include "output/video/capture_job.h"
#include "ui/dialogs/page_dialog.h"

namespace tarveny {

class CVideoPreviewView;
class Profile;
class StagedShowSource;
struct RenderedFrame;
struct VideoJobResult;

// Page 12: makes the video of the shows the CD page staged, and owns the one live
// AviSettings record (loaded when the page is made, saved at every SetAviSettings).
//
// Activation starts the video job on a worker thread, with the scratch folder beside
// OutputPath; its progress and preview frames are posted to this page, which shows them
// on bar 1325 and in the preview where the movie stood. Cancel (1437) asks the job to stop
// within a frame; it is disabled while a disc is being written. When the job ends its
// result is shown and the page returns to the CD page. Destroying the page during a job
// (closing the program) cancels it and waits for it, so no half file is left.
class CCaptureSWFDlg final : public CPageDialog {
public:
    static constexpr int32_t kTemplateId = 288;
    static constexpr int32_t kPreviewId = 1343;
    static constexpr int32_t kAreaId = 1449;
    static constexpr uint32_t kPageColor = 0xFFFFFE;
    static constexpr uint32_t kBoxColor = 0xFBF8F3;

    // The record is loaded from, and saved to, the profile (the application's in the
    // program).
    explicit CCaptureSWFDlg(QWidget* mainWindow);
    CCaptureSWFDlg(QWidget* mainWindow, Profile& profile);
    ~CCaptureSWFDlg() override;

    // The page 12 of the main window that holds the widget; nullptr when there is none.
    static CCaptureSWFDlg* Find(const QWidget* from);

    void GetAviSettings(AviSettings& settings) const { settings = settings_; }
    // Takes the record and saves it to the profile.
    void SetAviSettings(const AviSettings& settings);

    // The CD page's job: the capture rate, the seconds a frame, the "#"-separated frame
    // estimates, the show count and each show's seconds a photo.
    void SetCaptureJob(float captureRate, float secondsPerFrame, const std::string& frameCountList,
                       int32_t showCount, std::span<const int32_t> secondsPerPhoto);
    const CaptureJob& GetCaptureJob() const { return captureJob_; }

    // Where the staged shows are read from; the program's documents unless a test sets one.
    void SetShowSource(std::unique_ptr<StagedShowSource> source);

    bool IsRunning() const { return running_; }
    CVideoPreviewView* GetPreview() const { return preview_; }
    // Ends the progress, stops and joins the job, and shows the page.
    virtual void Finish(int32_t page, bool activate);

    void OnActivate() override;
    void OnCommand(int32_t id, int32_t code) override;
    void UpdateControls() override;
    void Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) override;

protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    void OnEraseBkgnd(CDC& dc) override;

private:
    void StartJob();
    void StopJob();
    // Worker side: hand progress and frames to the page's thread.
    bool PostProgress(double fraction, const std::string& text);
    void PostPreview(const RenderedFrame& frame);
    // Page side.
    void ShowProgress(double fraction, const std::string& text);
    void OnJobFinished(const VideoJobResult& result);
    void ReportResult(const VideoJobResult& result);
    std::string ScratchFolder() const;

    Profile& profile_;
    AviSettings settings_;
    CaptureJob captureJob_;
    std::unique_ptr<StagedShowSource> source_;
    std::atomic<bool> cancelled_{false};
    bool running_ = false;
    bool burning_ = false;
    CVideoPreviewView* preview_ = nullptr;
    // Last, so that it is joined before the rest goes.
    std::jthread worker_;
};

}  // namespace tarveny
