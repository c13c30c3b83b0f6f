// The upload runs in this order: the export (on the document, in the button's handler,
// with progress and Cancel), then for the hosted account the sign-in (timer 23 steps the
// session while the busy picture blinks), then the FTP steps of ShowUploadFlow (timer 23
// polls its worker and shows the progress), then the success report.
#include "online/ui/upload_show_dlg.h"

#include <QWidget>

#include <ctime>
#include <filesystem>

#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "core/text/file_names.h"
#include "online/account_validation.h"
#include "online/online_address.h"
#include "online/online_session.h"
#include "online/show_manager_launcher.h"
#include "online/stored_account.h"
#include "online/ui/account_dialog_look.h"
#include "output/settings/compression_settings_dlg.h"
#include "output/web/ftp_account_dlg.h"
#include "output/web/ftp_passive_mode_dlg.h"
#include "output/web/web_export_options.h"
#include "platform/ascii_case.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "platform/prompt_service.h"
#include "platform/secret/secret_store.h"
#include "platform/shell.h"
#include "show/document/quintaloe_doc.h"
#include "ui/dialogs/busy_work.h"
#include "ui/controls/bitmap_view.h"
#include "ui/controls/full_screen_player_dlg.h"
#include "ui/controls/link_label.h"
#include "ui/controls/picture_check.h"
#include "ui/controls/theme.h"
#include "ui/dialogs/do_not_warn.h"
#include "ui/mfc/data_exchange.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/mfc/qt_fonts.h"
#include "ui/mfc/reentry_guard.h"
#include "ui/services/app_state.h"
#include "ui/services/content_download.h"
#include "ui/services/edited_show.h"
#include "ui/services/online_services.h"

namespace tarveny {
namespace {

constexpr int32_t kUploadHelpContext = 10;
constexpr uint32_t kUploadBackground = 0xFFFFFF;
constexpr int32_t kUploadStartButton = 1630;
constexpr int32_t kUploadPreviewButton = 1629;
constexpr int32_t kUploadOrganizeButton = 1639;
constexpr int32_t kUploadHereButton = 1637;
constexpr int32_t kUploadFtpButton = 1181;
constexpr int32_t kUploadPassiveButton = 1853;
constexpr int32_t kUploadNameEdit = 1625;
constexpr int32_t kUploadHostedCheck = 1687;
constexpr int32_t kUploadHostedLabel = 1635;
constexpr int32_t kUploadOwnCheck = 1688;
constexpr int32_t kUploadOwnLabel = 1636;
constexpr int32_t kUploadAtLabel = 1642;
constexpr int32_t kUploadOrganizePicture = 1293;
constexpr int32_t kUploadLabels[] = {1634, kUploadHostedLabel, kUploadOwnLabel, 1640, 1641,
                                     kUploadAtLabel};
constexpr int32_t kUploadEdits[] = {kUploadNameEdit};
constexpr int32_t kUploadLabelStyle = 3;
constexpr int32_t kUploadLinkStyle = 10;
constexpr int32_t kUploadCheckBitmap = 407;
constexpr char kUploadFtpSection[] = "FTPDetails";
constexpr char kUploadCompressionSection[] = "CompressShow";
constexpr char kNoECardServer[] = "none";
constexpr HoverButtonLook kUploadButtons[] = {
    {kUploadStartButton, 418, "Start uploading"},
    {kUploadPreviewButton, 417, "Preview"},
    {kUploadOrganizeButton, 416, "Browse, delete and organize uploaded albums"},
    {kUploadHereButton, 396, "Modify compression"},
    {kUploadFtpButton, 423, "FTP Settings"},
    {kUploadPassiveButton, 423, "FTP Settings"},
    {IDCANCEL, 260, "Cancel"},
    {kBusyCancelButtonId, 260, "Cancel"},
};

// The address of a page below the account's web folder, on the protocol's scheme.
std::string OnlinePageAddress(const std::string& server, const std::string& path) {
    return ReadOnlineServerSetting().scheme + "://" + server + "/web/" + PercentEncodePath(path);
}

}  // namespace

CUploadShowDlg::CUploadShowDlg(QWidget* parent, InternetSessionOptions options)
    : CAppDialog(kTemplateId, parent, kUploadBackground),
      options_(options),
      flow_(options),
      random_(static_cast<uint32_t>(std::time(nullptr))) {
    SetCaption("Make show available online");
    SetHelpContext(kUploadHelpContext);
}

CUploadShowDlg::~CUploadShowDlg() {
    flow_.Cancel();
    RemoveExportFiles();
}

bool CUploadShowDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    UseCommonSkin();
    GetDlgItem(kUploadNameEdit)->setFont(ToQFont(SmallFont()));
    for (const int32_t id : kUploadLabels) {
        AttachLabel(id, kUploadLabelStyle);
    }
    hostedCheck_ = Attach(kUploadHostedCheck, new CPictureCheck(kUploadCheckBitmap));
    ownSiteCheck_ = Attach(kUploadOwnCheck, new CPictureCheck(kUploadCheckBitmap));
    Attach(kAccountBusyPictureId, new CBitmapView(kAccountBusyBitmap));
    Attach(kUploadOrganizePicture, new CBitmapView(kAccountBusyBitmap));
    AttachHoverButtons(kUploadButtons);
    if (const QuintaloeDoc* show = GetEditedShow()) {
        showName_ = show->GetTitle();
    }
    ReadSettings();
    UpdateControls();
    SetTimer(kTipTimer, kAccountTimerMilliseconds);
    return true;
}

void CUploadShowDlg::ReadSettings() {
    Profile& profile = AppProfile();
    hostedPassive_ = profile.GetInt(kUploadFtpSection, "QVPassive", 1) == 1;
    ownPassive_ = profile.GetInt(kUploadFtpSection, "Passive", 1) == 1;
    ownSite_ = profile.GetString(kUploadFtpSection, "Host");
    ownUser_ = profile.GetString(kUploadFtpSection, "Username");
    ownPassword_ =
        UnprotectSecret(profile.GetString(kUploadFtpSection, "Password")).value_or(std::string());
    ownFolder_ = profile.GetString(kUploadFtpSection, "Folder");
    compression_ = LoadCompressionSettings(profile, kUploadCompressionSection);
    // A stored link that could smuggle a path or credentials counts as none.
    const std::string link = LoadAccountLink();
    if (QuintaloeDoc* show = GetEditedShow()) {
        show->SetHServer(IsValidOnlineHost(link) ? link : kNoECardServer);
    }
}

void CUploadShowDlg::WriteSettings() const {
    Profile& profile = AppProfile();
    profile.SetInt(kUploadFtpSection, "QVPassive", hostedPassive_ ? 1 : 0);
    profile.SetInt(kUploadFtpSection, "Passive", ownPassive_ ? 1 : 0);
    profile.SetString(kUploadFtpSection, "Username", ownUser_);
    if (const std::optional<std::string> password = ProtectSecret(ownPassword_)) {
        profile.SetString(kUploadFtpSection, "Password", *password);
    }
    profile.SetString(kUploadFtpSection, "Host", ownSite_);
    profile.SetString(kUploadFtpSection, "Folder", ownFolder_);
    SaveCompressionSettings(profile, kUploadCompressionSection, compression_);
}

std::string CUploadShowDlg::ECardServer() const {
    const QuintaloeDoc* show = GetEditedShow();
    const std::string server = show != nullptr ? show->GetHServer() : std::string();
    return IsValidOnlineHost(server) && !EqualsNoCase(server, kNoECardServer) ? server
                                                                              : kNoECardServer;
}

bool CUploadShowDlg::HasECardServer() const { return ECardServer() != kNoECardServer; }

std::string CUploadShowDlg::LocalBase() const {
    return JoinPath(GetScratchFolder(), MakeWebFileName(showName_, PageExtensionRule::Replace));
}

std::string CUploadShowDlg::AtText() const {
    const std::string user = LoadStoredAccount().userName;
    if (user.empty() || !HasECardServer()) {
        return {};
    }
    return "At: " + OnlinePageAddress(ECardServer(), user);
}

void CUploadShowDlg::DoDataExchange(DataExchange& exchange) {
    exchange.Text(kUploadNameEdit, showName_);
}

// Applied when the editing ends, not at each key, so that a blank typed on the way to
// "My show 1" is not replaced before the rest comes.
void CUploadShowDlg::Apply() {
    CAppDialog::Apply();
    showName_ = MakeWebFileName(showName_, PageExtensionRule::Replace);
}

void CUploadShowDlg::UpdateControls() {
    // The progress display runs through the export and the transfer.
    const bool busy = state_ != State::Idle || IsBusy();
    const bool hosted = destination_ == Destination::Hosted;
    const bool canStart = !busy && !MakeWebFileName(showName_, PageExtensionRule::Replace).empty();
    EnableDlgItem(kUploadStartButton, canStart);
    EnableDlgItem(kUploadPreviewButton, canStart);
    for (const int32_t id : {kHelpButtonId, kUploadFtpButton, kUploadPassiveButton,
                             kUploadNameEdit, kUploadOrganizeButton,
                             static_cast<int32_t>(IDCANCEL)}) {
        EnableDlgItem(id, !busy);
    }
    ShowDlgItem(kUploadFtpButton, !hosted && !busy);
    ShowDlgItem(kUploadOrganizeButton, hosted && HasECardServer() && IsShowManagerInstalled());
    const bool transferring =
        IsBusy() && state_ != State::SigningIn && state_ != State::Organizing;
    ShowDlgItem(kProgressBarId, transferring);
    ShowDlgItem(kBusyCancelButtonId, transferring);
    EnableDlgItem(kUploadHereButton, !IsBusy());
    for (auto [check, shown] : {std::pair{hostedCheck_, hosted}, std::pair{ownSiteCheck_, !hosted}}) {
        if (check != nullptr) {
            check->SetCheck(shown);
            check->Enable(!busy);
        }
    }
    const std::string at = AtText();
    if (auto* label = dynamic_cast<CLinkLabel*>(GetDlgItem(kUploadAtLabel));
        label != nullptr && GetDlgItemText(kUploadAtLabel) != at) {
        label->SetText(at);
        ApplyLabelStyle(*label, kUploadLinkStyle);
    }
    UpdateBusyPictures();
    CAppDialog::UpdateControls();
}

void CUploadShowDlg::UpdateBusyPictures() {
    const bool organizing = state_ == State::Organizing;
    ShowDlgItem(kUploadOrganizePicture, organizing && IsBusyPictureShown(organizeRefreshes_));
    organizeRefreshes_ += organizing ? 1 : 0;
    const bool signingIn = state_ == State::SigningIn;
    ShowDlgItem(kAccountBusyPictureId, signingIn && IsBusyPictureShown(signInRefreshes_));
    signInRefreshes_ += signingIn ? 1 : 0;
}

void CUploadShowDlg::OnCommand(int32_t id, int32_t code) {
    if (id == kUploadNameEdit && code == EN_CHANGE) {
        // Only the buttons follow each key: writing the text back would move the cursor.
        showName_ = GetDlgItemText(kUploadNameEdit);
        const bool canStart = state_ == State::Idle &&
                              !MakeWebFileName(showName_, PageExtensionRule::Replace).empty();
        EnableDlgItem(kUploadStartButton, canStart);
        EnableDlgItem(kUploadPreviewButton, canStart);
        return;
    }
    const bool idle = state_ == State::Idle;
    if (code == STN_CLICKED && idle &&
        (id == kUploadHostedCheck || id == kUploadHostedLabel || id == kUploadOwnCheck ||
         id == kUploadOwnLabel)) {
        destination_ = id == kUploadHostedCheck || id == kUploadHostedLabel
                           ? Destination::Hosted
                           : Destination::OwnSite;
        UpdateControls();
        return;
    }
    if (code == STN_CLICKED && id == kUploadAtLabel) {
        OnOpenWebPage();
        return;
    }
    if (code == BN_CLICKED && id == kBusyCancelButtonId) {
        OnCancelJob();
        return;
    }
    if (code == BN_CLICKED && idle) {
        switch (id) {
            case kUploadStartButton:
                OnStartUpload();
                return;
            case kUploadPreviewButton:
                OnPreview();
                return;
            case kUploadOrganizeButton:
                OnOrganize();
                return;
            case kUploadHereButton:
                OnCompression();
                return;
            case kUploadFtpButton:
                OnFtpSettings();
                return;
            case kUploadPassiveButton:
                OnPassiveSettings();
                return;
            default:
                break;
        }
    }
    CAppDialog::OnCommand(id, code);
}

// The job starts with the show's export, on the dialog's worker (the show waits
// meanwhile) unless this name's export is fresh; the show is read back from its file
// afterwards. done(true) with the dialog in progress mode for the job's next steps.
void CUploadShowDlg::ExportForJob(std::function<void(bool exported)> done) {
    ApplyAndUpdate();
    cancelled_ = false;
    state_ = State::Exporting;
    if (showName_ != exportedName_) {
        exported_ = false;
        exportedName_ = showName_;
    }
    if (exported_) {
        BeginProgress(false);
        ReloadEditedShowAfterExport();
        done(true);
        return;
    }
    // Old files must never go up as if they were this export.
    RemoveExportFiles();
    QuintaloeDoc* show = GetEditedShow();
    if (show == nullptr) {
        Prompt({PromptKind::Error, "Failed to export show for uploading!"});
        done(false);
        return;
    }
    GetBusyWork().Start<bool>(
        [show, path = LocalBase() + ".swf", options = WebExportOptions(compression_)](
            const ProgressCallback& progress) { return show->ExportMovie(path, options, progress); },
        [this, done = std::move(done)](bool exported) {
            cancelled_ = cancelled_ || GetBusyWork().IsCancelRequested();
            exported_ = exported;
            ReloadEditedShowAfterExport();
            // A failed export ends the job before its message: while the dialog is busy,
            // no window closes, the message's box among them.
            if (!exported) {
                RemoveExportFiles();
                EndJob();
                if (!cancelled_) {
                    Prompt({PromptKind::Error, "Failed to export show for uploading!"});
                }
            }
            if (!exported || cancelled_) {
                done(false);
                return;
            }
            BeginProgress(false);
            done(true);
        });
}

void CUploadShowDlg::OnStartUpload() {
    ExportForJob([this](bool exported) {
        if (!exported || cancelled_) {
            EndJob();
            return;
        }
        StartJobAfterExport();
    });
}

void CUploadShowDlg::StartJobAfterExport() {
    if (destination_ == Destination::OwnSite) {
        StartTransfer();
        return;
    }
    OnlineServices* services = GetOnlineServices();
    session_ = services != nullptr ? services->MakeSession() : nullptr;
    if (session_ == nullptr) {
        EndJob();
        return;
    }
    state_ = State::SigningIn;
    SetTimer(kUploadTimer, kAccountTimerMilliseconds);
    UpdateControls();
}

void CUploadShowDlg::OnPreview() {
    ExportForJob([this](bool exported) {
        EndJob();
        std::unique_ptr<MoviePlayerControl> player = exported ? MakeMoviePlayer() : nullptr;
        if (player != nullptr) {
            CFullScreenPlayerDlg playback(this, LocalBase() + ".swf", std::move(player));
            playback.DoModal();
        }
    });
}

void CUploadShowDlg::OnCompression() {
    ApplyAndUpdate();
    CCompressionSettingsDlg compression(this, LocalBase(), 0);
    compression.SetValues(compression_);
    if (compression.DoModal() == IDOK) {
        compression_ = compression.GetValues();
    }
    if (compression.AreFilesStale()) {
        exported_ = false;
    }
    ReloadEditedShowAfterExport();
    UpdateControls();
}

void CUploadShowDlg::OnFtpSettings() {
    CFtpAccountDlg account(this);
    account.SetFtpSite(ownSite_);
    account.SetUserName(ownUser_);
    account.SetPassword(ownPassword_);
    account.SetUploadFolder(ownFolder_);
    account.SetPassiveMode(ownPassive_);
    if (account.DoModal() == IDOK) {
        ownSite_ = account.GetFtpSite();
        ownUser_ = account.GetUserName();
        ownPassword_ = account.GetPassword();
        ownFolder_ = account.GetUploadFolder();
        ownPassive_ = account.GetPassiveMode();
    }
    UpdateControls();
}

void CUploadShowDlg::OnPassiveSettings() {
    CFtpPassiveModeDlg passive(this);
    passive.SetPassiveMode(hostedPassive_);
    if (passive.DoModal() == IDOK) {
        hostedPassive_ = passive.GetPassiveMode();
    }
    UpdateControls();
}

void CUploadShowDlg::OnOrganize() {
    OnlineServices* services = GetOnlineServices();
    session_ = services != nullptr ? services->MakeSession() : nullptr;
    if (session_ == nullptr) {
        return;
    }
    state_ = State::Organizing;
    AppState::SetReady(false);
    SetTimer(kOrganizeTimer, kAccountTimerMilliseconds);
    UpdateControls();
}

void CUploadShowDlg::OnOpenWebPage() {
    if (HasECardServer()) {
        ShellOpen(OnlinePageAddress(ECardServer(), LoadStoredAccount().userName));
    }
}

void CUploadShowDlg::OnTimer(int32_t id) {
    const ReentryGuard guard(inTimer_);
    if (!guard.Entered()) {
        return;
    }
    if (id == kTipTimer) {
        KillTimer(kTipTimer);
        ShowDoNotWarnNotice(this, "UploadShow", "Tips", kWebCompressionTip);
    } else if (state_ == State::SigningIn || state_ == State::Organizing) {
        StepSignIn(state_ == State::Organizing);
    } else if (state_ == State::Uploading) {
        StepTransfer();
    }
    UpdateControls();
}

void CUploadShowDlg::StepSignIn(bool organizing) {
    switch (session_->SignIn()) {
        case OnlineSession::kFailed: {
            const std::string message = session_->GetErrorText();
            EndJob();
            Prompt({PromptKind::Error, message});
            return;
        }
        case OnlineSession::kCancelled:
            EndJob();
            return;
        case OnlineSession::kFinished:
            if (organizing) {
                EndJob();
                StartShowManager(ECardServer());
            } else {
                StartTransfer();
            }
            return;
        default:
            return;
    }
}

void CUploadShowDlg::StartTransfer() {
    const bool hosted = destination_ == Destination::Hosted;
    ShowUploadPlan plan;
    if (hosted) {
        const StoredAccount account = LoadStoredAccount();
        plan.login = {HasECardServer() ? ECardServer() : std::string(), account.userName,
                      DeriveHostingPassword(account.password), hostedPassive_};
    } else {
        plan.login = {ownSite_, ownUser_, ownPassword_, ownPassive_};
        plan.folder = ownFolder_;
    }
    plan.localBase = LocalBase();
    plan.remoteName = GetFileName(plan.localBase);
    const std::string player = JoinPath(ShippedContentFolder(), "Web/ruffle");
    std::error_code error;
    if (std::filesystem::is_regular_file(player + "/ruffle.js", error)) {
        plan.webPlayerFolder = player;
    }
    plan.hosted = hosted;
    flow_.SetOverwriteQuestion([this] { return AskOverwrite(); });
    SetProgress(0, "Uploading show file");
    if (!flow_.Start(plan)) {
        EndJob();
        Prompt({PromptKind::Error, "Failed to connect to host server"});
        return;
    }
    state_ = State::Uploading;
    SetTimer(kUploadTimer, kAccountTimerMilliseconds);
}

void CUploadShowDlg::StepTransfer() {
    switch (flow_.Tick()) {
        case ShowUploadFlow::Step::Working:
            SetProgress(flow_.GetFraction(), flow_.GetProgressText());
            return;
        case ShowUploadFlow::Step::Uploaded:
            EndJob();
            ReportSuccess();
            return;
        default: {
            const std::string error = flow_.GetErrorText();
            EndJob();
            if (!error.empty()) {
                Prompt({PromptKind::Error, error});
            }
            return;
        }
    }
}

// Asked in the middle of the transfer.
bool CUploadShowDlg::AskOverwrite() {
    return Prompt({PromptKind::Question, ShowUploadFlow::kOverwriteQuestion, PromptButtons::YesNo}) ==
           PromptAnswer::Yes;
}

void CUploadShowDlg::ReportSuccess() {
    if (destination_ == Destination::OwnSite) {
        Prompt({PromptKind::Success, "Show has been uploaded successfully."});
        return;
    }
    if (Prompt({PromptKind::Question,
                "Show has been uploaded successfully.\n\nDo you want to view your online show now?",
                PromptButtons::YesNo}) == PromptAnswer::Yes) {
        // Two draws keep the browser from showing the page from its cache.
        const std::string query = std::to_string(random_.Next()) + std::to_string(random_.Next());
        const std::string user = LoadStoredAccount().userName;
        ShellOpen(OnlinePageAddress(ECardServer(), (user.empty() ? std::string("none") : user) +
                                                       "/" + GetFileName(LocalBase()) + ".html") +
                  "?" + query);
    }
}

void CUploadShowDlg::OnCancelJob() {
    cancelled_ = true;
    flow_.Cancel();
    EndJob();
}

void CUploadShowDlg::EndJob() {
    KillTimer(kUploadTimer);
    KillTimer(kOrganizeTimer);
    if (state_ == State::Organizing) {
        AppState::SetReady(true);
    }
    state_ = State::Idle;
    if (IsBusy()) {
        EndProgress();
    }
    UpdateControls();
}

void CUploadShowDlg::OnCancel() {
    if (state_ != State::Idle) {
        return;
    }
    RemoveExportFiles();
    WriteSettings();
    CAppDialog::OnCancel();
}

void CUploadShowDlg::RemoveExportFiles() const {
    std::error_code error;
    for (const char* extension : {".swf", ".html", ".jpg"}) {
        std::filesystem::remove(LocalBase() + extension, error);
    }
}

void CUploadShowDlg::OnEraseBkgnd(CDC& dc) {
    CAppDialog::OnEraseBkgnd(dc);
    for (const int32_t id : kUploadEdits) {
        if (const QWidget* edit = GetDlgItem(id)) {
            const QRect place = edit->geometry();
            DrawRoundBox(dc, {place.left() - 4, place.top() - 4, place.right() + 5,
                              place.bottom() + 5},
                         3, kListCellColor, true);
        }
    }
}

}  // namespace tarveny
