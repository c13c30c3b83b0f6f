#pragma once

#include <QPoint>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/package/show_output_settings.h"
#include "output/video/avi_settings.h"
#include "ui/dialogs/page_dialog.h"
#include "ui/services/page_services.h"

class QMenu;

namespace tarveny {

class CBitmapView;
class CCdShowListCtrl;
class CdWriter;
class CLinkLabel;
class CShowThumbItem;
class CSkinLabel;
class QuintaloeDoc;

// Page 8, "make CD": the shows of one show folder (left) are chosen for a disc (right),
// then prepared one a tick of timer 5 into a work folder.
//  - Data CD mode: each show becomes "alb_NNNN.eam" in the burn folder, beside the viewer
//    "tarveny-viewer.run" (a disc package) and its starters "autorun.sh" and "play.sh";
//    the CD making dialog then writes the folder to a disc or an image.
//  - Video mode: each show is staged as "N.qvm" with "N.swf" (full animation) or "N.mp3"
//    (reduced) for the video job, which page 12 runs with the capture job handed to it.
// The work and burn folders ("scratch-qxx", "burn-qxx" beside the output) are removed when
// a data CD run ends, whatever its end; a video run leaves them to the video job.
class CBurnToCDDlg final : public CPageDialog, public DiscPageServices {
public:
    static constexpr int32_t kTemplateId = 198;
    static constexpr uint32_t kPageColor = 0xFFFFFF;
    static constexpr int32_t kLeftListId = 1214;
    static constexpr int32_t kRightListId = 1215;
    static constexpr int32_t kLeftBarId = 1216;
    static constexpr int32_t kRightBarId = 1217;
    static constexpr int32_t kAddId = 1218;
    static constexpr int32_t kAddAllId = 1219;
    static constexpr int32_t kRemoveId = 1181;
    static constexpr int32_t kRemoveAllId = 1220;
    static constexpr int32_t kMakeCdNowId = 1221;
    static constexpr int32_t kBackId = 1092;
    static constexpr int32_t kBackToMenuId = 1185;
    static constexpr int32_t kAbortId = 1235;
    static constexpr int32_t kTitleLabelId = 1226;
    static constexpr int32_t kTitleId = 1227;
    static constexpr int32_t kUsageId = 1236;
    static constexpr int32_t kPreparingId = 1234;
    static constexpr int32_t kFolderId = 1861;
    static constexpr int32_t kBannerId = 1223;
    static constexpr int32_t kApplyTimer = 10;
    static constexpr const char* kSettingsSection = "MakeCDReg";

    using WriterFactory = std::function<std::unique_ptr<CdWriter>()>;
    // Opens the menu at the screen point; gives the chosen entry's data (1-based), 0 for none.
    using MenuRunner = std::function<int32_t(QMenu& menu, QPoint at)>;

    explicit CBurnToCDDlg(QWidget* mainWindow);
    ~CBurnToCDDlg() override;

    // Data CD (false) or video (true); set before the page is shown for a new disc.
    void SetVideoMode(bool video) override;
    bool IsVideoMode() const { return videoMode_; }
    // The writers the CD making dialog offers; XorrisoCdWriter unless a test sets another.
    void SetWriterFactory(WriterFactory factory) { writerFactory_ = std::move(factory); }
    void SetMenuRunner(MenuRunner runner) { menuRunner_ = std::move(runner); }

    // The lists' calls: a double click in the left list (its show selected), in the right.
    void CanAddShow(int32_t unused) override;
    void OnShowListDoubleClick(int32_t unused) override;
    void OnItemMoved(int32_t from, int32_t to) override;

    void OnAdd();
    void OnAddAll();
    void OnRemove();
    void OnRemoveAll();
    void OnMakeCdNow();
    void OnAbort();
    void OnChooseFolder();
    // Saves the settings, stops the timers, reloads the open show and shows the page.
    void GoToPage(int32_t page, bool activate);

    CCdShowListCtrl* GetAvailableList() const { return leftList_; }
    CCdShowListCtrl* GetDiscList() const { return rightList_; }
    const std::string& GetCurrentFolderName() const { return folderName_; }
    const std::string& GetDiscTitle() const { return discTitle_; }
    const std::string& GetWorkFolder() const { return workFolder_; }
    const std::string& GetBurnFolder() const { return burnFolder_; }
    const AviSettings& GetVideoSettings() const { return videoSettings_; }
    bool IsPreparing() const { return preparing_; }
    int32_t GetCaptureFrameRate() const { return captureFrameRate_; }
    int64_t GetDiscUsedKB();
    int64_t GetDiscCapacityKB() const;
    // The kilobytes a show takes of the disc: its file in data CD mode, its video estimate
    // in video mode.
    int64_t ShowKilobytes(CShowThumbItem& show) const;

    void OnActivate() override;
    void OnCommand(int32_t id, int32_t code) override;
    void Apply() override;
    void UpdateControls() override;
    bool SetProgress(float fraction, const std::string& text) override;
    void Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& exchange) override;
    void OnEraseBkgnd(CDC& dc) override;
    void OnTimer(int32_t id) override;

private:
    void AttachControls();
    void CopyVideoSettings();
    void HandBackVideoSettings();
    bool IsAviVideo() const { return videoSettings_.VideoType == AviSettings::kAvi; }
    void ReloadAvailableShows();
    void RefillFromOpenShow();
    void ShowNotEnoughSpace();
    void ShowOneAviShowOnly(const char* choices);
    bool IsEveryAvailableShowLoaded() const;
    bool IsSelectedAvailableShowAddable() const;
    void SwapDiscShows(int32_t first, int32_t second);
    void UpdateUsage();
    void SetPreparingText(const std::string& text);

    // The making (burn_to_cd_dlg_making.cpp).
    bool RunOutputDialog(const std::string& path, int64_t requiredKilobytes);
    int64_t GetWorkSpaceKB();
    void StartPreparing();
    void PrepareCaptureJob();
    void PrepareReducedCaptureJob();
    std::vector<int32_t> SecondsPerPhotoOfDiscShows() const;
    // The worker staged the shows (or stopped): on to the disc, or the run ends.
    void EndStaging();
    void FinishPreparing();
    bool CompleteBurnFolder();
    void BurnDisc();
    void EndRun(bool removeFolders);
    void RemoveRunFolders();

    bool videoMode_ = false;
    std::string discTitle_ = "Tarveny CD show";
    std::string folderName_;
    CCdShowListCtrl* leftList_ = nullptr;
    CCdShowListCtrl* rightList_ = nullptr;
    CBitmapView* banner_ = nullptr;
    CSkinLabel* folderLabel_ = nullptr;
    CLinkLabel* usageLabel_ = nullptr;
    CLinkLabel* preparingLabel_ = nullptr;
    AviSettings videoSettings_;
    ShowOutputSettings outputSettings_;
    std::string workFolder_;
    std::string burnFolder_;
    bool preparing_ = false;
    bool stopped_ = false;
    bool cdDialogRunning_ = false;
    bool questionOpen_ = false;
    // The staging ended while the Abort question was open.
    bool stagingEnded_ = false;
    bool inTimer_ = false;
    int32_t preparedShows_ = 0;
    int32_t showsToPrepare_ = 0;
    int64_t usedKilobytes_ = 0;
    int32_t captureFrameRate_ = 1;
    WriterFactory writerFactory_;
    MenuRunner menuRunner_;
};

}  // namespace tarveny
