/*
 * Plays one movie in either of two modes and sends the user on to the features that work with the
 * show. The mode is chosen before activation: play mode extracts the movie from the document,
 * preview mode plays a file named by the caller. OnActivate lays the page out, has a missing movie
 * built and ends in LoadMovie; clicks arrive through OnCommand, and page changes go through
 * GoToPage. The e-mail sign-in lives in session_ and advances on a timer. UpdateControls derives
 * what is shown and enabled from the mode, the document and that session.
 */
#include "pages/play_album_dlg.h"

#include <QPointer>

#include <QWidget>

#include <array>
#include <filesystem>
#include <system_error>

#include "core/files/file_operations.h"
#include "core/files/program_folders.h"
#include "core/text/file_names.h"
#include "flash/widget/empty_movie.h"
#include "flash/widget/failed_movie_report.h"
#include "flash/widget/shockwave_flash.h"
#include "output/program/make_exe_dlg.h"
#include "output/program/make_screen_saver_dlg.h"
#include "output/web/make_html_dlg.h"
#include "pages/flash_movie_player.h"
#include "pages/player_layout.h"
#include "pages/sign_in_step.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "platform/prompt_service.h"
#include "show/document/quintaloe_doc.h"
#include "ui/dialogs/busy_work.h"
#include "ui/controls/bitmap_view.h"
#include "ui/controls/full_screen_player_dlg.h"
#include "ui/controls/link_label.h"
#include "ui/controls/theme.h"
#include "ui/dialogs/common_resources.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"
#include "ui/services/ecard_page_services.h"
#include "ui/services/edited_show.h"
#include "ui/services/main_window_services.h"
#include "ui/services/online_services.h"
#include "ui/services/page_services.h"
#include "ui/services/show_document.h"
#include "ui/services/show_roads.h"

namespace tarveny {
namespace {

constexpr int32_t kPlayerTemplate = 174;
constexpr uint32_t kPlayerColor = 0xFFFFFE;
constexpr int32_t kFlashId = 1193;
constexpr int32_t kMovieAreaId = 1503;
constexpr int32_t kPlayAlbumBusyPictureId = 1292;
constexpr int32_t kAlbumTitleId = 1061;
constexpr int32_t kPlayId = 1189;
constexpr int32_t kFullSizeId = 1582;
constexpr int32_t kStopId = 1531;
constexpr int32_t kBackId = 1181;
constexpr int32_t kEditId = 1436;
constexpr int32_t kEmailId = 1190;
constexpr int32_t kMakeWebFilesId = 1588;
constexpr int32_t kUploadOnlineId = 1624;
constexpr int32_t kMakeExeId = 1937;
constexpr int32_t kMakeScreenSaverId = 1378;
constexpr int32_t kPlayAlbumEmptyMovieBundle = 250;
constexpr int32_t kAlbumBackToMenuBitmap = 172;
constexpr int32_t kBackBitmap = 160;
constexpr int32_t kBusyBitmap = 276;
constexpr int32_t kPlayAlbumCancelBitmap = 260;
const std::string kAlbumShowWord = "show";
const std::string kDamagedShow = "Unable to open this show! The file seems to be damaged.";

// The output buttons and the page each leads to (-1: a dialog of its own), with the flag
// that tells that page to refill its lists from the show.
struct OutputTarget {
    int32_t buttonId;
    int32_t page;
    void (*setFlag)();
};

// The table has two uses: OnInitDialog attaches a button for each row, and UpdateButtons disables
// the same rows while a sign-in is busy. A row added here gets both, but its click still needs a
// case in OnCommand or a row in kOutputs.
const std::array<HoverButtonLook, 13> kButtonLooks = {{
    {kPlayId, 163, "Play show"},
    {kFullSizeId, 397, "Play full size"},
    {kStopId, 164, "Stop show"},
    {kEditId, 336, "Edit this show"},
    {kEmailId, 192, "Send show by email"},
    {1394, 783, "Print show"},
    {1594, 786, "Set show photo as a wallpaper"},
    {1465, 784, "Make Interactive CD"},
    {1466, 788, "Make VCD/AVI"},
    {1588, 787, "Make HTML files"},
    {kMakeExeId, 785, "Make executable file"},
    {kMakeScreenSaverId, 782, "Make this show as a screen saver"},
    {1624, 781, "Make show available online"},
}};

// These buttons have no case in OnCommand's switch; it looks them up here afterwards and passes
// them to OpenOutput. Two rows share the burn flag because both lead into disc making.
const std::array<OutputTarget, 4> kOutputs = {{
    {1394, kPrintPage, &AppState::SetPrintPageFlag},
    {1594, kWallpaperPage, &AppState::SetWallpaperPageFlag},
    {1465, kBurnToCDPage, &AppState::SetBurnPageFlag},
    {1466, kChooseCDTypePage, &AppState::SetBurnPageFlag},
}};

// The buttons shown only while a show plays from its file.
constexpr std::array<int32_t, 9> kPlayModeButtons = {1594, 1624, 1588, kEditId, kEmailId,
                                                     kMakeScreenSaverId, 1394, 1465, 1466};

// Null means that the button has no row, which OnCommand uses to pass the click on to the base
// class. A found pointer stays valid, since the table is constant and lives as long as the
// program.
const OutputTarget* FindOutput(int32_t buttonId) {
    for (const OutputTarget& output : kOutputs) {
        if (output.buttonId == buttonId) {
            return &output;
        }
    }
    return nullptr;
}

PixelRect RectOf(const QWidget* widget) {
    const QRect area = widget->geometry();
    return PixelRect::FromSize(area.x(), area.y(), area.width(), area.height());
}

// Uses the overload that reports through an error code instead of throwing. A file that does not
// exist is no error either, so callers may call this even after an extraction that wrote nothing.
void RemoveAlbumFile(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

}  // namespace

CPlayAlbumDlg::CPlayAlbumDlg(QWidget* mainWindow)
    : CPageDialog(kPlayerTemplate, mainWindow, kPlayerColor) {}

CPlayAlbumDlg::~CPlayAlbumDlg() = default;

bool CPlayAlbumDlg::OnInitDialog() {
    CPageDialog::OnInitDialog();
    flash_ = Attach(kFlashId, new CShockwaveFlash);
    if (flash_ != nullptr) {
        // A save rebuilding the show's movie has the processor to itself.
        PauseDuringDocumentWork(flash_);
    }
    flash_->put_Menu(false);
    ReportFailedMovies(*flash_);
    AttachHoverButtons(kButtonLooks);
    // Back and Cancel stay out of kButtonLooks: Back changes its look with the mode, and Cancel is
    // enabled exactly when the buttons of that table are disabled.
    AttachHoverButton({kBackId, kAlbumBackToMenuBitmap, "Go back to main menu"});
    AttachHoverButton({kBusyCancelButtonId, kPlayAlbumCancelBitmap, "Cancel"});
    auto* title = Attach(kAlbumTitleId, new CLinkLabel);
    ApplyLabelStyle(*title, 0);
    Attach(kPlayAlbumBusyPictureId, new CBitmapView(kBusyBitmap));
    return true;
}

// Records the mode without loading a movie; LoadMovie reads playMode_ later, on activation or on a
// click on Play.
void CPlayAlbumDlg::SetPlayMode(const std::string& showPath) {
    SetHoverButtonLook({kBackId, kAlbumBackToMenuBitmap, "Go back to main menu"});
    showPath_ = showPath;
    playMode_ = true;
}

// The movie file must stay in place as long as the page can play it, because each Play hands the
// same path to the player again. Unlike the extracted copy of play mode, this file is not deleted
// here. The result is always true.
bool CPlayAlbumDlg::SetPreviewMode(const std::string& moviePath, const std::string& title) {
    SetHoverButtonLook({kBackId, kBackBitmap, "Back"});
    moviePath_ = moviePath;
    movieTitle_ = title;
    playMode_ = false;
    return true;
}

void CPlayAlbumDlg::OnActivate() {
    UpdateControls();
    // The left edge of the movie area depends on the mode, which may have changed since the last
    // activation, so the page is laid out again each time.
    const PixelRect client = GetClientRect();
    Layout(client.left, client.top, client.right, client.bottom);
    update();
    ShowDocument* document = GetShowDocument();
    // A show whose movie build was cancelled was saved without a movie: it is built (and
    // saved, on the page's worker) before it plays. A show with unsaved changes plays as
    // saved.
    if (document != nullptr && playMode_ && document->NeedsExport() && !document->IsModified()) {
        // The page may be destroyed before the save ends; the QPointer is then null and the
        // callback does nothing. The save's result is not looked at, because LoadMovie itself
        // reports a show whose movie cannot be extracted.
        SaveShowWithProgress(*this, [page = QPointer<CPlayAlbumDlg>(this)](bool) {
            if (!page.isNull()) {
                page->PlayActivatedShow();
            }
        });
        return;
    }
    PlayActivatedShow();
}

void CPlayAlbumDlg::PlayActivatedShow() {
    if (ShowDocument* document = GetShowDocument()) {
        document->ResetTemplate();
        document->LoadServerConfig();
    }
    LoadMovie();
}

void CPlayAlbumDlg::LoadMovie() {
    if (flash_ == nullptr) {
        return;
    }
    if (!playMode_) {
        flash_->put_Movie(QString::fromStdString(moviePath_));
        UpdateControls();
        return;
    }
    // In play mode the movie passes through a temporary file, which is removed below on success
    // and failure alike. The player must therefore be done with the file when put_Movie returns.
    const std::string path = MakePreviewMoviePath();
    ShowDocument* document = GetShowDocument();
    if (document != nullptr && document->ExtractMovie(path)) {
        flash_->put_Movie(QString::fromStdString(path));
        // Must follow put_Movie: "_root" is the main timeline of the loaded movie, so an earlier
        // call would address the previous one.
        flash_->SetVariable(QStringLiteral("_root.movie"), QStringLiteral("2"));
    } else {
        // The movie shown before would be another show's.
        LoadEmptyMovie(*flash_);
        Prompt({PromptKind::Error, kDamagedShow});
    }
    RemoveAlbumFile(path);
    UpdateControls();
}

// Stopping replaces the movie instead of pausing it. Play therefore goes through LoadMovie again
// and starts from the beginning.
void CPlayAlbumDlg::OnStop() {
    if (flash_ != nullptr) {
        LoadEmptyMovie(*flash_);
    }
}

// The order matters: the movie is blanked first, then in play mode the document gets its content
// back, and only then does the next page appear, so that page finds a filled show and not the
// emptied template.
void CPlayAlbumDlg::GoToPage(int32_t index, bool activate) {
    OnStop();
    if (ShowDocument* document = GetShowDocument(); document != nullptr && playMode_) {
        document->Reload();
    }
    if (MainWindowServices* window = FindMainWindowServices(this)) {
        window->ShowPage(index, activate);
    }
}

void CPlayAlbumDlg::OnBack() {
    // The main menu is the one target that is shown with activation; any other page is returned to
    // without it.
    GoToPage(backPage_, backPage_ == kMainMenuPage);
}

void CPlayAlbumDlg::OnEdit() {
    // The flags are set before the page change, so that the editing pages already count as out of
    // date when the user reaches them.
    AppState::SetTemplateListStale();
    AppState::SetCollectPageStale();
    AppState::SetPrintPageFlag();
    AppState::SetWallpaperPageFlag();
    AppState::SetDecoratePageStale();
    AppState::SetTransitionEditorStale();
    AppState::SetEnhancePageStale();
    GoToPage(kCollectPhotosPage, true);
}

void CPlayAlbumDlg::OnPlayFullSize() {
    MainWindowServices* window = FindMainWindowServices(this);
    QWidget* mainWindow = GetMainWindow();
    if (window != nullptr && mainWindow != nullptr) {
        // The rectangle is saved before the window grows by one pixel on each side, so
        // RestoreWindowRect below brings back the size from before the growth.
        window->SaveWindowRect();
        mainWindow->setGeometry(mainWindow->geometry().adjusted(-1, -1, 1, 1));
    }
    flash_->hide();
    OnStop();
    // The stored movie: the template is empty while the player shows.
    const std::string path = MakePreviewMoviePath();
    ShowDocument* document = GetShowDocument();
    if (document != nullptr && document->ExtractMovie(path)) {
        CFullScreenPlayerDlg player(this, path, std::make_unique<FlashMoviePlayer>());
        // DoModal returns when the full size player closes. The extracted file has to last until
        // then, which is why it is removed at the very end.
        player.DoModal();
    } else {
        Prompt({PromptKind::Error, kDamagedShow});
    }
    if (window != nullptr) {
        window->RestoreWindowRect();
    }
    // The page's own player comes back blank, because OnStop unloaded its movie above; the user
    // starts it again with Play.
    flash_->show();
    RemoveAlbumFile(path);
}

void CPlayAlbumDlg::OnSendByEmail() {
    OnlineServices* online = GetOnlineServices();
    if (online == nullptr) {
        return;
    }
    OnStop();
    session_ = online->MakeSession();
    // The window stays closable meanwhile: its close cancels the sign-in.
    AppState::BeginOnlineWork(this, [this] { CancelSignIn(); });
    // The sign-in advances by one step per tick, ten times a second, so control returns to the
    // event loop between steps and a click on Cancel can get through.
    SetTimer(kSignInTimerId, kSignInMilliseconds);
    UpdateControls();
}

void CPlayAlbumDlg::CancelSignIn() {
    // The session goes first: with session_ null, UpdateControls at the end sees no busy work,
    // hides Cancel and enables the other buttons again.
    session_.reset();
    KillTimer(kSignInTimerId);
    AppState::EndOnlineWork(this);
    UpdateControls();
}

void CPlayAlbumDlg::OnTimer(int32_t id) {
    // A tick that arrives while an earlier one is still being handled is dropped, so two sign-in
    // steps never overlap.
    if (inTimer_) {
        return;
    }
    inTimer_ = true;
    if (id == kSignInTimerId && session_ != nullptr) {
        StepSignIn();
        // Runs on each tick of a live session, not just when a step changes something, because the
        // blinking of the busy picture counts these calls.
        UpdateControls();
    }
    CPageDialog::OnTimer(id);
    inTimer_ = false;
}

void CPlayAlbumDlg::StepSignIn() {
    // The namespace is needed: inside the class the plain name finds this member function, which
    // hides the free one.
    const SignInOutcome outcome = tarveny::StepSignIn(*session_);
    if (outcome == SignInOutcome::Going) {
        return;
    }
    // Reached once the sign-in has ended, well or not. The timer is stopped before anything else,
    // so no further step is made on a finished session. Without success the user simply stays on
    // this page.
    KillTimer(kSignInTimerId);
    AppState::EndOnlineWork(this);
    if (outcome == SignInOutcome::SignedIn) {
        // The account's data must be with the e-mail page before that page is shown.
        HandOverAccount();
        GoToPage(kInsertMessagesPage, true);
    }
}

void CPlayAlbumDlg::HandOverAccount() {
    MainWindowServices* window = FindMainWindowServices(this);
    if (ECardPageServices* ecard = window != nullptr ? window->GetInsertMessagesPage() : nullptr) {
        ecard->SetUnlimitedRecipients(session_->IsUnlimited());
        ecard->SetRecipientCredits(session_->GetCredits());
    }
}

// Fills the document again before an output dialog reads it. After a true result the edited show
// and the document are both present, so callers use them without testing; they must also call
// ResetTemplate once their dialog has closed.
bool CPlayAlbumDlg::ReloadShowForOutput() {
    ShowDocument* document = GetShowDocument();
    if (GetEditedShow() == nullptr || document == nullptr || !document->Reload()) {
        Prompt({PromptKind::Error, kDamagedShow});
        return false;
    }
    return true;
}

void CPlayAlbumDlg::OnMakeWebFiles() {
    if (!ReloadShowForOutput()) {
        return;
    }
    std::string folder = AppProfile().GetString("ExportToWeb", "Path", "");
    // The remembered folder may have been deleted or be on a drive that is no longer there; the
    // documents folder then takes its place.
    if (folder.empty() || !FolderExists(folder)) {
        folder = DocumentsFolder();
    }
    const std::string fileName =
        MakeWebFileName(GetEditedShow()->GetTitleFileName(), PageExtensionRule::Keep) + ".html";
    CMakeHtmlDlg dialog(this, fileName, folder);
    dialog.DoModal();
    // While the player shows, the show lives only in its file.
    GetShowDocument()->ResetTemplate();
}

void CPlayAlbumDlg::OnMakeSelfRunningShow(int32_t buttonId) {
    if (!ReloadShowForOutput()) {
        return;
    }
    if (buttonId == kMakeExeId) {
        CMakeExeDlg dialog(this);
        dialog.DoModal();
    } else {
        CMakeScreenSaverDlg dialog(this);
        dialog.DoModal();
    }
    GetShowDocument()->ResetTemplate();
}

void CPlayAlbumDlg::OnUploadOnline() {
    OnlineServices* online = GetOnlineServices();
    ShowDocument* document = GetShowDocument();
    if (online == nullptr) {
        return;
    }
    OnStop();
    if (document == nullptr || !document->Reload()) {
        Prompt({PromptKind::Error, kDamagedShow});
        return;
    }
    online->RunUploadDialog(*this);
    // While the player shows, the show lives only in its file.
    document->ResetTemplate();
}

void CPlayAlbumDlg::OpenOutput(int32_t buttonId) {
    const OutputTarget* output = FindOutput(buttonId);
    if (output == nullptr || output->page < 0) {
        return;
    }
    // The flag is raised before GoToPage, so the target page knows at its activation that its
    // lists are out of date.
    output->setFlag();
    if (output->page == kBurnToCDPage) {
        // The CD page leads to a data disc from here; page 10's Next leads to a video one.
        MainWindowServices* window = FindMainWindowServices(this);
        if (auto* discPage = window != nullptr ? dynamic_cast<DiscPageServices*>(window->GetPage(kBurnToCDPage))
                                               : nullptr) {
            discPage->SetVideoMode(false);
        }
    }
    GoToPage(output->page, true);
}

// The e-mail and upload buttons need the online services. Without them UpdateButtons hides both,
// even in play mode.
bool CPlayAlbumDlg::IsButtonOffered(int32_t buttonId) const {
    if (buttonId == kEmailId || buttonId == kUploadOnlineId) {
        return GetOnlineServices() != nullptr;
    }
    return true;
}

void CPlayAlbumDlg::Apply() {
    CPageDialog::Apply();
    UpdateControls();
}

void CPlayAlbumDlg::UpdateControls() {
    // Before OnInitDialog has run there are no controls to update, so just the base class gets its
    // turn.
    if (flash_ == nullptr) {
        CPageDialog::UpdateControls();
        return;
    }
    std::string title = movieTitle_;
    if (ShowDocument* document = GetShowDocument(); document != nullptr && playMode_) {
        title = document->GetTitle();
    }
    title = PlayerTitle(title);
    // The label is changed only when its text differs, which spares it a new text and style on
    // every timer tick during a sign-in.
    if (auto* label = dynamic_cast<CLinkLabel*>(GetDlgItem(kAlbumTitleId));
        label != nullptr && GetDlgItemText(kAlbumTitleId) != title) {
        label->SetText(title);
        ApplyLabelStyle(*label, 0);
    }
    const bool busy = session_ != nullptr && session_->IsBusy();
    UpdateButtons(busy);
    ShowDlgItem(kBusyCancelButtonId, busy);
    EnableDlgItem(kBusyCancelButtonId, busy);
    ++updateCount_;
    // Blinks the picture by showing it for three updates and hiding it for three: counts 3 to 5
    // give 1 and show it, 6 to 8 give 2 and hide it. With an update each 100 milliseconds that is
    // about 0.3 seconds per phase.
    ShowDlgItem(kPlayAlbumBusyPictureId, busy && (updateCount_ / 3) % 2 == 1);
    CPageDialog::UpdateControls();
}

void CPlayAlbumDlg::UpdateButtons(bool busy) {
    for (int32_t id : kPlayModeButtons) {
        ShowDlgItem(id, playMode_ && IsButtonOffered(id));
    }
    // The program button is offered in both modes, so it is missing from kPlayModeButtons and
    // handled apart.
    ShowDlgItem(kMakeExeId, IsButtonOffered(kMakeExeId));
    for (const HoverButtonLook& look : kButtonLooks) {
        EnableDlgItem(look.id, !busy);
    }
    EnableDlgItem(kBackId, !busy);
}

// Works from the bottom right corner inwards: Back is placed first, the movie area ends 10 above
// it, the movie is fitted into that area, and the player's buttons follow 15 below it. Each step
// uses positions set by the one before, so the order has to stay.
void CPlayAlbumDlg::Layout(int32_t left, int32_t /*top*/, int32_t right, int32_t bottom) {
    QWidget* back = GetDlgItem(kBackId);
    QWidget* title = GetDlgItem(kAlbumTitleId);
    QWidget* area = GetDlgItem(kMovieAreaId);
    QWidget* email = GetDlgItem(kEmailId);
    if (back == nullptr || title == nullptr || area == nullptr || email == nullptr) {
        return;
    }
    back->move(right - 9 - back->width(), bottom - 8 - back->height());
    title->setGeometry(title->x(), title->y(), right - 10 - title->x(), title->height());
    // QRect's right() is the last pixel inside, hence the + 1. With the e-mail button at x 10 and
    // 40 wide, right() is 49 and the area starts at 80. In preview mode that column of buttons is
    // hidden, so the area starts near the page's edge.
    const int32_t areaLeft = playMode_ ? email->geometry().right() + 1 + 30 : left + 30;
    const PixelRect movieArea = {areaLeft, area->y(), right - 15, back->y() - 10};
    area->setGeometry(movieArea.left, movieArea.top, movieArea.Width(), movieArea.Height());
    const PixelRect movie = FitMovieInArea(movieArea);
    flash_->setGeometry(movie.left, movie.top, movie.Width(), movie.Height());
    for (int32_t id : {kPlayId, kFullSizeId, kStopId}) {
        if (QWidget* button = GetDlgItem(id)) {
            button->move(button->x(), movieArea.bottom + 15);
        }
    }
    if (QWidget* busy = GetDlgItem(kPlayAlbumBusyPictureId); busy != nullptr) {
        if (const QWidget* stop = GetDlgItem(kStopId)) {
            busy->move(stop->geometry().right() + 1 + 15, movieArea.bottom + 25);
            // The sign-in's Cancel on the row of the player's buttons, after the picture.
            if (QWidget* cancel = GetDlgItem(kBusyCancelButtonId)) {
                cancel->move(busy->geometry().right() + 1 + 8,
                             stop->y() + (stop->height() - cancel->height()) / 2);
            }
        }
    }
}

void CPlayAlbumDlg::OnEraseBkgnd(CDC& dc) {
    CPageDialog::OnEraseBkgnd(dc);
    if (const QWidget* area = GetDlgItem(kMovieAreaId)) {
        // The frame is derived from the area's current geometry, 8 pixels larger on each side, so
        // it follows whatever Layout last set.
        const PixelRect rect = RectOf(area);
        DrawRoundBox(dc, {rect.left - 8, rect.top - 8, rect.right + 8, rect.bottom + 8}, 0,
                     art::kPanelFill, false);
    }
    if (const QWidget* title = GetDlgItem(kAlbumTitleId)) {
        const PixelRect rect = RectOf(title);
        DrawRoundBox(dc, {rect.left - 3, rect.top - 3, rect.right + 3, rect.bottom + 3}, 3,
                     0xFFFFFF, false);
    }
}

void CPlayAlbumDlg::OnDestroyPage() {
    CPageDialog::OnDestroyPage();
    session_.reset();
    // The callback given to BeginOnlineWork captures this page, so the work is ended here, while
    // the page still exists.
    AppState::EndOnlineWork(this);
}

void CPlayAlbumDlg::OnCommand(int32_t id, int32_t code) {
    if (code != BN_CLICKED) {
        CPageDialog::OnCommand(id, code);
        return;
    }
    switch (id) {
        case kBusyCancelButtonId:
            CancelSignIn();
            return;
        case kPlayId:
            LoadMovie();
            return;
        case kFullSizeId:
            OnPlayFullSize();
            return;
        case kStopId:
            OnStop();
            return;
        case kBackId:
            OnBack();
            return;
        case kEditId:
            OnEdit();
            return;
        case kEmailId:
            OnSendByEmail();
            return;
        case kMakeWebFilesId:
            OnMakeWebFiles();
            return;
        case kUploadOnlineId:
            OnUploadOnline();
            return;
        case kMakeExeId:
        case kMakeScreenSaverId:
            OnMakeSelfRunningShow(id);
            return;
        default:
            break;
    }
    if (FindOutput(id) != nullptr) {
        OpenOutput(id);
        return;
    }
    CPageDialog::OnCommand(id, code);
}

}  // namespace tarveny
