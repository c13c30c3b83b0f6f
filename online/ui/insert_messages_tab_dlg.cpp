/*
 * Lets the user address an e-card, exports the edited show as a small movie and sends it with the
 * card's texts. A send has two phases that never overlap: the export on the page's worker, marked
 * by exporting_, and then the network flow stepped by the send timer. The export hands over to the
 * flow through a callback that runs only if the movie file was written and read back. Sender,
 * message and first recipient are kept in the show too, while the other recipients live only in
 * card_. The movie file is temporary and is removed as soon as its bytes are in memory, or on
 * failure and teardown.
 */
#include "online/ui/insert_messages_tab_dlg.h"

#include <QWidget>

#include <array>
#include <filesystem>

#include "core/files/file_bytes.h"
#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "core/text/text_transforms.h"
#include "online/document_server_config.h"
#include "online/ui/account_dialog_look.h"
#include "platform/prompt_service.h"
#include "show/document/quintaloe_doc.h"
#include "ui/dialogs/busy_work.h"
#include "ui/controls/bitmap_view.h"
#include "ui/controls/progress_bar.h"
#include "ui/mfc/data_exchange.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/mfc/qt_fonts.h"
#include "ui/mfc/reentry_guard.h"
#include "ui/services/app_state.h"
#include "ui/services/edited_show.h"
#include "ui/services/main_window_services.h"

namespace tarveny {
namespace {

// The edits of one recipient row; a row's place in the table below is also its index in
// card_.recipients.
struct RecipientEdits {
    int32_t name;
    int32_t email;
};

constexpr std::array<RecipientEdits, ECardMessage::kRecipientRows> kECardRecipientEdits = {{
    {1075, 1076}, {1083, 1084}, {1078, 1079}, {1085, 1086}, {1080, 1082}, {1087, 1088}}};
constexpr int32_t kECardSenderNameEdit = 1073;
constexpr int32_t kECardSenderEmailEdit = 1074;
constexpr int32_t kECardSubjectEdit = 1267;
constexpr int32_t kECardMessageEdit = 1077;
constexpr int32_t kECardCreditsEdit = 1246;
constexpr int32_t kECardSendButton = 1091;
constexpr int32_t kECardBackButton = 1092;
constexpr int32_t kECardAddressBookButton = 1275;
constexpr int32_t kECardAbortButton = 1230;
constexpr int32_t kECardSendProgress = 1205;
constexpr int32_t kECardSendProgressLabel = 1206;
constexpr int32_t kECardPicture = 1081;
constexpr int32_t kECardFrame = 1330;
constexpr int32_t kECardPictureBitmap = 229;
constexpr int32_t kECardLabels[] = {2101, 2102, 2103, 2104, 2105, 2106, 2107, 2108,
                                    2109, 2110, 2111, 2112, 2113, 2114, kECardSendProgressLabel};
constexpr int32_t kECardLabelStyle = 3;
constexpr int32_t kECardFrames[] = {kECardFrame};
constexpr HoverButtonLook kECardButtons[] = {
    {kECardSendButton, 194, "Send e-card"},
    {kECardBackButton, 160, "Back"},
    {kECardAddressBookButton, 274, "Insert From address book"},
    {kBusyCancelButtonId, 260, "Cancel"},
};
constexpr char kECardShowWord[] = "show";
constexpr uint32_t kECardProgressBackground = 0xFFFFFF;

// The compact movie the service keeps: photos at quality 2, the show's own music at the
// lowest quality and at most 45 seconds, freshly built.
MovieExportOptions ECardExportOptions() {
    MovieExportOptions options;
    options.withPhotos = true;
    options.wantMusic = true;
    options.compress = true;
    options.makePage = false;
    options.makePicture = false;
    options.useDocumentMovie = false;
    options.photoQuality = 2;
    options.musicQuality = 0;
    options.maxSeconds = 45;
    return options;
}

}  // namespace

CInsertMessagesTabDlg::CInsertMessagesTabDlg(QWidget* mainWindow, InternetSessionOptions options)
    : CPageDialog(kTemplateId, mainWindow, kAccountDialogBackground),
      options_(std::move(options)) {
    // This also builds the credits text, so the edit has a line to show before any credits are
    // set.
    SetRecipientCredits(0);
}

CInsertMessagesTabDlg::~CInsertMessagesTabDlg() { RemoveMovieFile(); }

bool CInsertMessagesTabDlg::OnInitDialog() {
    CPageDialog::OnInitDialog();
    const QFont editFont = ToQFont(LogFont::Of("Verdana", 16, FW_THIN));
    for (const RecipientEdits& row : kECardRecipientEdits) {
        GetDlgItem(row.name)->setFont(editFont);
        GetDlgItem(row.email)->setFont(editFont);
    }
    for (const int32_t id : {kECardSenderNameEdit, kECardSenderEmailEdit, kECardSubjectEdit,
                             kECardMessageEdit, kECardCreditsEdit}) {
        GetDlgItem(id)->setFont(editFont);
    }
    for (const int32_t id : kECardLabels) {
        AttachLabel(id, kECardLabelStyle);
    }
    Attach(kECardPicture, new CBitmapView(kECardPictureBitmap));
    sendProgress_ = Attach(kECardSendProgress, new CProgressBar);
    sendProgress_->SetRange(0, 100);
    sendProgress_->SetBackgroundColor(kECardProgressBackground);
    AttachHoverButtons(kECardButtons);
    SetDlgItemText(kECardSendButton, "Send");
    SetDlgItemText(kECardAddressBookButton, "Insert recipient from address book");
    // The first recipient is taken from the show only here; UpdateControls rereads just the sender
    // and the message.
    ReadCardDetail();
    UpdateControls();
    return true;
}

void CInsertMessagesTabDlg::ReadCardDetail() {
    // Without an edited show the card keeps what it has. The show knows one recipient, so the rows
    // after the first are not touched.
    if (const QuintaloeDoc* show = GetEditedShow()) {
        card_.senderName = show->GetYourName();
        card_.senderEmail = show->GetYourEmail();
        card_.recipients[0] = {show->GetRecipientName(), show->GetRecipientEmail()};
        card_.message = show->GetMessage();
    }
}

void CInsertMessagesTabDlg::SetRecipientCredits(int32_t credits) {
    credits_ = credits;
    // With 5 credits this reads "5. You can send show to 5 recipients".
    creditsText_ = std::to_string(credits) + ". You can send show to " +
                   std::to_string(credits) + " recipients";
}

void CInsertMessagesTabDlg::DoDataExchange(DataExchange& exchange) {
    // The same list serves both directions, filling the edits from card_ and reading them back, so
    // a field left out would be neither shown nor taken over.
    for (size_t row = 0; row < kECardRecipientEdits.size(); ++row) {
        exchange.Text(kECardRecipientEdits[row].name, card_.recipients[row].name);
        exchange.Text(kECardRecipientEdits[row].email, card_.recipients[row].email);
    }
    exchange.Text(kECardSenderNameEdit, card_.senderName);
    exchange.Text(kECardSenderEmailEdit, card_.senderEmail);
    exchange.Text(kECardSubjectEdit, card_.subject);
    exchange.Text(kECardMessageEdit, card_.message);
    exchange.Text(kECardCreditsEdit, creditsText_);
}

void CInsertMessagesTabDlg::Apply() {
    CPageDialog::Apply();
    // The trimming must follow the base call, which brings in the typed texts. A row holding only
    // blanks becomes empty this way.
    for (ECardRecipient& recipient : card_.recipients) {
        recipient.name = TrimWhiteSpace(recipient.name);
        recipient.email = TrimWhiteSpace(recipient.email);
    }
    // The sender and message must reach the show here, because UpdateControls copies them back
    // from it and would otherwise undo what the user typed.
    if (QuintaloeDoc* show = GetEditedShow()) {
        show->SetYourName(card_.senderName);
        show->SetYourEmail(card_.senderEmail);
        show->SetRecipientName(card_.recipients[0].name);
        show->SetRecipientEmail(card_.recipients[0].email);
        show->SetMessage(card_.message);
    }
}

void CInsertMessagesTabDlg::UpdateControls() {
    if (const QuintaloeDoc* show = GetEditedShow()) {
        card_.senderName = show->GetYourName();
        card_.senderEmail = show->GetYourEmail();
        card_.message = show->GetMessage();
    }
    const bool sending = IsSending();
    // Editing is off in both phases, so the card and the show's texts cannot be changed from here
    // during a send. Each phase has its own stop button: Abort for sending, Cancel for the export.
    EnableEditing(!sending && !exporting_);
    ShowDlgItem(kECardSendProgress, sending);
    ShowDlgItem(kECardSendProgressLabel, sending);
    ShowDlgItem(kECardAbortButton, sending);
    EnableDlgItem(kECardAbortButton, sending);
    ShowDlgItem(kBusyCancelButtonId, exporting_);
    EnableDlgItem(kBusyCancelButtonId, exporting_);
    if (sendProgress_ != nullptr) {
        // The percent comes from the flow only while sending, so IsSending may be true only when
        // flow_ exists.
        const int32_t percent = sending ? flow_->GetPercent() : 0;
        sendProgress_->SetPos(percent);
        sendProgress_->SetCaption(std::to_string(percent) + "%");
    }
    CPageDialog::UpdateControls();
}

void CInsertMessagesTabDlg::EnableEditing(bool enable) {
    for (const RecipientEdits& row : kECardRecipientEdits) {
        EnableDlgItem(row.name, enable);
        EnableDlgItem(row.email, enable);
    }
    // The credits edit is not in this list, as its text is set by the program and not by the phase
    // of the send.
    for (const int32_t id : {kECardSenderNameEdit, kECardSenderEmailEdit, kECardSubjectEdit,
                             kECardMessageEdit, kECardSendButton, kECardBackButton,
                             kECardAddressBookButton}) {
        EnableDlgItem(id, enable);
    }
}

void CInsertMessagesTabDlg::OnCommand(int32_t id, int32_t code) {
    if (code == BN_CLICKED) {
        switch (id) {
            case kECardSendButton:
                OnSend();
                return;
            case kECardBackButton:
                OnBack();
                return;
            case kECardAbortButton:
                OnAbort();
                return;
            case kBusyCancelButtonId:
                OnCancelExport();
                return;
            default:
                break;
        }
    }
    CPageDialog::OnCommand(id, code);
}

void CInsertMessagesTabDlg::OnSend() {
    // Both tests are needed: during the export there is no sending flow yet, and during the
    // sending exporting_ is already false.
    if (IsSending() || exporting_) {
        return;
    }
    // A cancel left from an earlier export would otherwise silence the error message of this one.
    cancelled_ = false;
    // The check below reads card_, so the typed and trimmed texts have to be in it first.
    Apply();
    if (const std::optional<std::string> message =
            CheckECardMessage(card_, {credits_, unlimited_})) {
        Prompt({PromptKind::Error, *message});
        UpdateControls();
        return;
    }
    QuintaloeDoc* show = GetEditedShow();
    if (show == nullptr) {
        return;
    }
    // The callback runs after this method has returned and uses the show by pointer, so the show
    // must stay alive until the export is over.
    ExportMovie(*show, [this, show](ECardMovie movie) {
        show->LoadServerConfig();
        // The configuration is a member because the sending goes on over many ticks after this
        // callback has ended.
        serverConfig_ = std::make_unique<DocumentServerConfig>(*show);
        StartSending(
            *serverConfig_,
            [show](uint32_t attempt) -> std::optional<std::string> {
                // The flow asks with an attempt number and gets a host name, or nothing when the
                // show has no server to offer for that attempt.
                const std::optional<ServerEntry> entry = show->PickServer(attempt);
                return entry ? std::optional(entry->host) : std::nullopt;
            },
            std::move(movie));
        UpdateControls();
    });
    // ExportMovie has only started the work at this point; this refresh locks the edits and shows
    // Cancel.
    UpdateControls();
}

// The movie is written on the page's worker (the show waits meanwhile), then the show is
// read back from its file and the movie's bytes go to `exported`.
void CInsertMessagesTabDlg::ExportMovie(QuintaloeDoc& show, std::function<void(ECardMovie)> exported) {
    moviePath_ = MakePreviewMoviePath();
    exporting_ = true;
    GetBusyWork().Start<bool>(
        [&show, path = moviePath_](const ProgressCallback& progress) {
            return show.ExportMovie(path, ECardExportOptions(), progress);
        },
        [this, &show, exported = std::move(exported)](bool written) {
            // A cancel can come from this page's button or from the busy work itself. Both are
            // joined before ReadExportedMovie, which stays silent after a cancel.
            cancelled_ = cancelled_ || GetBusyWork().IsCancelRequested();
            // A show without a file path has nothing to be read back from and stays as it is in
            // memory.
            if (!show.GetFilePath().empty()) {
                show.Reload();
            }
            // The flag falls before the refresh, so the edits come back even if the movie cannot
            // be read; a sending started below locks them again.
            exporting_ = false;
            UpdateControls();
            if (std::optional<ECardMovie> movie = ReadExportedMovie(show, written)) {
                exported(std::move(*movie));
            }
        });
}

std::optional<ECardMovie> CInsertMessagesTabDlg::ReadExportedMovie(const QuintaloeDoc& show, bool written) {
    if (!written) {
        // A failed or cancelled export may leave part of a file behind.
        RemoveMovieFile();
        if (!cancelled_) {
            Prompt({PromptKind::Error,
                    std::string("Failed to export ") + kECardShowWord + " for email!"});
        }
        return std::nullopt;
    }
    std::error_code error;
    // The size, the bytes and the name are all taken before RemoveMovieFile, which deletes the
    // file and also clears the path they depend on.
    const uintmax_t size = std::filesystem::file_size(moviePath_, error);
    std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(moviePath_);
    const std::string name = GetFileName(moviePath_);
    RemoveMovieFile();
    // A short read counts as a failure: 480000 bytes from a file of 500000 are refused, so no
    // cut-off movie is sent.
    if (error || !bytes || bytes->size() < size) {
        Prompt({PromptKind::Error, std::string("Failed to read exported ") + kECardShowWord + "!"});
        return std::nullopt;
    }
    return ECardMovie{name, std::move(*bytes), show.GetModificationCount()};
}

void CInsertMessagesTabDlg::StartSending(ServerConfigSource& config,
                                         ECardSendFlow::ServerPicker pickServer,
                                         ECardMovie movie) {
    // Each send gets a fresh flow, which replaces the one left from the send before.
    flow_ = std::make_unique<ECardSendFlow>(config, std::move(pickServer), options_);
    flow_->Start(card_, std::move(movie));
    // Online work ended from outside takes the same way as the Abort button; EndSending withdraws
    // the registration.
    AppState::BeginOnlineWork(this, [this] { OnAbort(); });
    SetTimer(kSendTimerId, kSendMilliseconds);
}

void CInsertMessagesTabDlg::OnTimer(int32_t id) {
    // Without a flow there is nothing to step, so even the send timer's id goes to the base class.
    if (id != kSendTimerId || flow_ == nullptr) {
        CPageDialog::OnTimer(id);
        return;
    }
    const ReentryGuard guard(inTimer_);
    // A prompt shown by StepSending can let more ticks in, and these must not step the flow again
    // from inside.
    if (!guard.Entered()) {
        return;
    }
    StepSending();
    UpdateControls();
}

void CInsertMessagesTabDlg::StepSending() {
    switch (flow_->Tick()) {
        case ECardSendFlow::Step::Working:
            return;
        case ECardSendFlow::Step::Sent:
            ReportSent();
            return;
        case ECardSendFlow::Step::Failed: {
            // The timer stops before the prompt opens. EndSending aborts the flow but keeps the
            // object, whose error text is read next, so Abort has to leave that text in place.
            EndSending();
            Prompt({PromptKind::Error, flow_->GetErrorText()});
            return;
        }
        case ECardSendFlow::Step::Idle:
            EndSending();
            return;
    }
}

void CInsertMessagesTabDlg::ReportSent() {
    // Sending ends before the page changes, so no tick comes for a page the user has left; the
    // notice then appears over the player page.
    EndSending();
    if (MainWindowServices* window = FindMainWindowServices(this)) {
        window->ShowPage(kPlayerPage, true);
    }
    Prompt({PromptKind::Success,
            "Congratulations, your show has been sent!\nA notification will be sent to your "
            "email address.",
            PromptButtons::Ok, "Notification"});
}

void CInsertMessagesTabDlg::EndSending() {
    KillTimer(kSendTimerId);
    // The page can be torn down or aborted without a flow ever having been made. The object stays
    // after the abort and is replaced by the next send.
    if (flow_ != nullptr) {
        flow_->Abort();
    }
    AppState::EndOnlineWork(this);
}

void CInsertMessagesTabDlg::OnAbort() {
    EndSending();
    UpdateControls();
}

void CInsertMessagesTabDlg::OnCancelExport() {
    if (!exporting_) {
        return;
    }
    // The mark is set before the progress ends, so the export's completion already finds it and
    // reports no error. exporting_ stays true until that completion runs, which keeps a new send
    // from starting in between.
    cancelled_ = true;
    if (IsBusy()) {
        EndProgress();
    }
}

void CInsertMessagesTabDlg::OnBack() {
    if (MainWindowServices* window = FindMainWindowServices(this)) {
        window->ShowPage(kPlayerPage, true);
    }
}

void CInsertMessagesTabDlg::OnDestroyPage() {
    if (IsSending()) {
        EndSending();
    }
    // Outside a send this clears a movie left by an export; with no path kept it does nothing.
    RemoveMovieFile();
    AppState::EndOnlineWork(this);
    CPageDialog::OnDestroyPage();
}

void CInsertMessagesTabDlg::RemoveMovieFile() {
    if (!moviePath_.empty()) {
        std::error_code error;
        // The form with an error code does not throw, which matters because the destructor calls
        // this too. Clearing the path afterwards turns a repeated call into no action.
        std::filesystem::remove(moviePath_, error);
        moviePath_.clear();
    }
}

void CInsertMessagesTabDlg::OnEraseBkgnd(CDC& dc) {
    CPageDialog::OnEraseBkgnd(dc);
    // The frame is drawn after the base class has filled the background, which would otherwise
    // paint over it.
    DrawWhiteBoxes(dc, *this, kECardFrames, 0, 18);
}

}  // namespace tarveny
