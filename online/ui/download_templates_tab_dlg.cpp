/*
 * Shows the download web pages inside the program and fetches and installs the content files
 * picked there. One timer drives both the view's navigation and the file transfer, and it runs
 * only while one of them is busy. A link in the view leads to StartDownload, ticks move the
 * transfer, and a finished file is installed on the busy worker after a question if it is already
 * there. The single download object serves both transfer and installation, so a new download has
 * to wait for both. Success, failure and Cancel leave the progress mode through the same method.
 */
#include "online/ui/download_templates_tab_dlg.h"

#include <QWidget>

#include <algorithm>
#include <array>

#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "online/content_address.h"
#include "online/ui/content_browser.h"
#include "platform/maker_addresses.h"
#include "platform/prompt_service.h"
#include "ui/dialogs/busy_work.h"
#include "ui/controls/bitmap_view.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/mfc/reentry_guard.h"
#include "ui/services/app_state.h"
#include "ui/services/main_window_services.h"

namespace tarveny {
namespace {

constexpr uint32_t kDownloadPageColor = 0xFFFFFE;
constexpr int32_t kDownloadBannerBitmap = 349;
// The button look of Refresh: the page's own "Refresh" face.
constexpr int32_t kDownloadRefreshBitmap = 2342;
constexpr char kDownloadScratchName[] = "DownloadPage";
constexpr auto kDownloadStepTime = std::chrono::milliseconds(20);
constexpr char kDownloadReplaceQuestion[] = "This item is already installed. Replace it?";

constexpr std::array<HoverButtonLook, 3> kDownloadPageButtons = {{
    {CDownloadTemplatesTabDlg::kBackId, 160, "Back"},
    {CDownloadTemplatesTabDlg::kRefreshId, kDownloadRefreshBitmap, "Refresh download page"},
    {kBusyCancelButtonId, 260, "Cancel"},
}};

// The buttons along the top right, which move with Help.
constexpr std::array<int32_t, 1> kDownloadTopRightButtons = {kHelpButtonId};

// Keeps the horizontal place and height: with bottom at 590, a control 30 high moves to y 560.
void MoveDownloadControlBottomTo(QWidget* control, int32_t bottom) {
    if (control != nullptr) {
        control->move(control->x(), bottom - control->height());
    }
}

std::string DownloadScratchFolder() {
    return JoinPath(GetScratchFolder(), kDownloadScratchName);
}

}  // namespace

CDownloadTemplatesTabDlg::CDownloadTemplatesTabDlg(QWidget* mainWindow, FetcherOptions options)
    : CPageDialog(kTemplateId, mainWindow, kDownloadPageColor),
      options_(options),
      download_(GetProgramFolder(), DownloadScratchFolder(), options) {}

CDownloadTemplatesTabDlg::~CDownloadTemplatesTabDlg() {
    // The work registered in StartDownload holds a callback to this object, so it must be
    // withdrawn before the object is gone.
    AppState::EndOnlineWork(this);
}

std::string CDownloadTemplatesTabDlg::KindAddress(int32_t kind) {
    return DownloadPageAddress(WebSiteAddress(), kind);
}

std::string CDownloadTemplatesTabDlg::LoadingPagePath() {
    return JoinPath(GetCDToolsFolder(), "loadingHTML.html");
}

std::string CDownloadTemplatesTabDlg::ErrorPagePath() {
    return JoinPath(GetCDToolsFolder(), "error.html");
}

bool CDownloadTemplatesTabDlg::OnInitDialog() {
    CPageDialog::OnInitDialog();
    browser_ = Attach(kBrowserId, new ContentBrowser(nullptr, DownloadScratchFolder(),
                                                     LoadingPagePath(), ErrorPagePath(),
                                                     options_));
    if (browser_ != nullptr) {
        browser_->SetDownloadHandler(
            [this](const std::string& address) { StartDownload(address); });
        // The view can start a navigation by itself when the user follows a link; without this
        // callback no timer would step it.
        browser_->SetNavigationStartedHandler([this] { KeepTimerWhileBusy(); });
        browser_->OpenLoadingPage();
    }
    banner_ = Attach(kBannerId, new CBitmapView(kDownloadBannerBitmap, kDownloadBannerBitmap));
    AttachHoverButtons(kDownloadPageButtons);
    ShowDlgItem(kBusyCancelButtonId, false);
    UpdateControls();
    return true;
}

void CDownloadTemplatesTabDlg::OnActivate() {
    // The first picture is chosen again only for the theme templates kind; with other kinds the
    // banner stays as it was.
    if (banner_ != nullptr && kind_ == kThemeTemplatesKind) {
        banner_->SetShowFirst(true);
        banner_->update();
    }
    if (browser_ != nullptr) {
        // The local page covers the previous visit's content until the first web page has arrived.
        browser_->OpenLoadingPage();
    }
    Navigate();
    UpdateControls();
}

void CDownloadTemplatesTabDlg::Navigate() {
    if (browser_ == nullptr) {
        return;
    }
    browser_->Navigate(KindAddress(kind_));
    KeepTimerWhileBusy();
}

void CDownloadTemplatesTabDlg::OnBack() {
    if (MainWindowServices* window = FindMainWindowServices(this)) {
        window->ShowPage(backPage_, true);
    }
}

void CDownloadTemplatesTabDlg::UpdateControls() {
    SetPageFlag(true);
    CPageDialog::UpdateControls();
}

void CDownloadTemplatesTabDlg::Apply() {
    CPageDialog::Apply();
    UpdateControls();
}

void CDownloadTemplatesTabDlg::Layout(int32_t /*left*/, int32_t /*top*/, int32_t right,
                                      int32_t bottom) {
    QWidget* refresh = GetDlgItem(kRefreshId);
    QWidget* back = GetDlgItem(kBackId);
    // Both buttons get their vertical place first, because the progress row and the view's height
    // are measured from Refresh.
    MoveDownloadControlBottomTo(refresh, bottom - 10);
    MoveDownloadControlBottomTo(back, bottom - 10);
    // The buttons take their bitmaps' width, wider than the template's places.
    if (refresh != nullptr && back != nullptr) {
        // Refresh moves right only if Back would reach it: Back at x 10 and 120 wide puts it at
        // 136 at least, so a template place of 100 gives way and one of 150 stays.
        refresh->move(std::max(refresh->x(), back->x() + back->width() + 6), refresh->y());
    }
    LayoutProgressRow(right, bottom);
    if (QWidget* browser = GetDlgItem(kBrowserId); browser != nullptr && refresh != nullptr) {
        // The view fills the room down to 10 above Refresh; a window too small for it gives size 0
        // instead of a negative one.
        browser->resize(std::max(0, right - 10 - browser->x()),
                        std::max(0, refresh->y() - 10 - browser->y()));
    }
    int32_t leftmostTopRight = right;
    if (QWidget* help = GetDlgItem(kHelpButtonId)) {
        // The shift is computed once, before Help itself moves in the loop. With right at 800 and
        // Help at x 700, 60 wide, it is 30: Help lands at 730 and the banner ends at 720.
        const int32_t shift = right - 10 - (help->x() + help->width());
        for (const int32_t id : kDownloadTopRightButtons) {
            if (QWidget* button = GetDlgItem(id)) {
                button->move(button->x() + shift, button->y());
                leftmostTopRight = std::min(leftmostTopRight, button->x());
            }
        }
    }
    if (QWidget* banner = GetDlgItem(kBannerId)) {
        banner->resize(std::max(0, leftmostTopRight - 10 - banner->x()), banner->height());
    }
}

// The download's progress bar from Refresh to Cancel, Cancel at the right edge.
void CDownloadTemplatesTabDlg::LayoutProgressRow(int32_t right, int32_t bottom) {
    QWidget* refresh = GetDlgItem(kRefreshId);
    QWidget* cancel = GetDlgItem(kBusyCancelButtonId);
    QWidget* progress = GetDlgItem(kProgressBarId);
    if (refresh == nullptr || cancel == nullptr || progress == nullptr) {
        return;
    }
    cancel->move(right - 10 - cancel->width(), bottom - 10 - cancel->height());
    const int32_t left = refresh->x() + refresh->width() + 10;
    // The bar is centred on Refresh, so one 20 high beside a button 30 high starts 5 lower; its
    // width is what remains up to 10 before Cancel.
    progress->setGeometry(left, refresh->y() + (refresh->height() - progress->height()) / 2,
                          std::max(0, cancel->x() - 10 - left), progress->height());
}

void CDownloadTemplatesTabDlg::OnDestroyPage() {
    // The download ends while the page's controls still exist, since ending it hides Cancel and
    // closes the progress display.
    CancelDownload();
    KillTimer(kTimerId);
    CPageDialog::OnDestroyPage();
    banner_ = nullptr;
}

void CDownloadTemplatesTabDlg::OnCommand(int32_t id, int32_t code) {
    if (code != BN_CLICKED) {
        CPageDialog::OnCommand(id, code);
        return;
    }
    switch (id) {
        case kBackId:
            OnBack();
            return;
        case kRefreshId:
            Navigate();
            return;
        case kBusyCancelButtonId:
            CancelDownload();
            return;
        default:
            CPageDialog::OnCommand(id, code);
    }
}

// Downloads

void CDownloadTemplatesTabDlg::StartDownload(const std::string& address) {
    // During installation downloading_ is already false, yet the worker is still using download_;
    // the second test keeps a new link from restarting it then.
    if (downloading_ || IsBusyWorkRunning()) {
        return;
    }
    if (!download_.Start(address)) {
        Prompt({PromptKind::Error, download_.Message()});
        return;
    }
    downloading_ = true;
    // The query and fragment are cut off before the name is taken, so "files/clips.bin?id=3" shows
    // as "clips.bin". Without either mark the whole address is used.
    downloadText_ = "Downloading " + GetFileName(address.substr(0, address.find_first_of("?#")));
    // Whoever ends online work from outside comes in through this callback; EndDownload withdraws
    // it again.
    AppState::BeginOnlineWork(this, [this] { CancelDownload(); });
    BeginProgress(false);
    ShowDlgItem(kBusyCancelButtonId, true);
    SetProgress(0, downloadText_);
    KeepTimerWhileBusy();
}

void CDownloadTemplatesTabDlg::OnTimer(int32_t id) {
    if (id != kTimerId) {
        CPageDialog::OnTimer(id);
        return;
    }
    ReentryGuard guard(inTimer_);
    // A prompt opened by a step can let further ticks in; they are dropped until the first one has
    // returned.
    if (!guard.Entered()) {
        return;
    }
    if (browser_ != nullptr) {
        browser_->Step();
    }
    if (downloading_) {
        StepDownload();
    }
    // This stops the timer once neither the view nor a download has work left.
    KeepTimerWhileBusy();
}

// A tick moves the transfer for up to its budget, so that the rate is the network's, not
// one read a tick.
void CDownloadTemplatesTabDlg::StepDownload() {
    const auto end = std::chrono::steady_clock::now() + kDownloadStepTime;
    int32_t percent = 0;
    // One step is taken before the clock is looked at, so a tick makes progress however short its
    // budget.
    ContentFileDownloadState state = download_.Step(percent);
    while (state == ContentFileDownloadState::Fetching) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= end) {
            break;
        }
        // Rounding up keeps a rest of 0.4 ms from becoming a wait of 0, which would spin through
        // the loop until the time is over.
        download_.WaitForActivity(std::chrono::ceil<std::chrono::milliseconds>(end - now));
        state = download_.Step(percent);
    }
    switch (state) {
        case ContentFileDownloadState::Fetching:
            // The transfer counts in whole percent and the progress display in fractions: 37
            // becomes 0.37, and values outside 0 to 100 are cut to the ends.
            SetProgress(static_cast<float>(std::clamp(percent, 0, 100)) * 0.01f, downloadText_);
            return;
        case ContentFileDownloadState::Fetched:
            FinishDownload();
            return;
        case ContentFileDownloadState::Failed:
        case ContentFileDownloadState::Idle:
            // An idle transfer here means it ended without a file, so it is reported like a
            // failure. EndDownload leaves download_ alone, and its message is read afterwards.
            EndDownload();
            Prompt({PromptKind::Error, download_.Message()});
            return;
    }
}

// The progress mode ends before any question, so the page stands usable behind it.
void CDownloadTemplatesTabDlg::FinishDownload() {
    EndDownload();
    // The question comes up only for an item already installed; any answer but Yes drops the
    // fetched file.
    if (download_.IsAlreadyInstalled() &&
        Prompt({PromptKind::Question, kDownloadReplaceQuestion, PromptButtons::YesNo}) !=
            PromptAnswer::Yes) {
        download_.Cancel();
        return;
    }
    // Unpacking and writing the files runs on the page's worker; the download object waits
    // for it, since the page's input is off and no transfer runs meanwhile.
    GetBusyWork().Start<bool>(
        [this](const ProgressCallback&) { return download_.Install(); },
        [this](bool installed) {
            // The template list is marked stale only after a successful installation, as a failed
            // one gives no reason to read it again.
            if (installed) {
                AppState::SetTemplateListStale();
                Prompt({PromptKind::Information, download_.Message()});
            } else {
                Prompt({PromptKind::Error, download_.Message()});
            }
        },
        BusyWorkShares::Nothing);
}

void CDownloadTemplatesTabDlg::CancelDownload() {
    // Page teardown calls this whether or not a transfer runs, so without one it must do nothing.
    if (!downloading_) {
        return;
    }
    download_.Cancel();
    EndDownload();
}

void CDownloadTemplatesTabDlg::EndDownload() {
    downloading_ = false;
    ShowDlgItem(kBusyCancelButtonId, false);
    EndProgress();
    AppState::EndOnlineWork(this);
}

bool CDownloadTemplatesTabDlg::IsBusyOnline() const {
    return downloading_ || (browser_ != nullptr && browser_->IsNavigating());
}

void CDownloadTemplatesTabDlg::WaitForActivity(std::chrono::milliseconds limit) {
    // A running download is waited for first; the view's activity counts only without one.
    if (downloading_) {
        download_.WaitForActivity(limit);
    } else if (browser_ != nullptr) {
        browser_->WaitForActivity(limit);
    }
}

// Called after each start and at the end of each tick. CancelDownload does not call it, so after a
// cancel the next tick finds nothing busy and stops the timer.
void CDownloadTemplatesTabDlg::KeepTimerWhileBusy() {
    const bool busy = IsBusyOnline();
    if (busy && !HasTimer(kTimerId)) {
        SetTimer(kTimerId, kTimerMilliseconds);
    } else if (!busy && HasTimer(kTimerId)) {
        KillTimer(kTimerId);
    }
}

}  // namespace tarveny
