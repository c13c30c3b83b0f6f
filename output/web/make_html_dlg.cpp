/*
 * Asks for a file name and a folder, then exports the edited show as a movie with the web player
 * beside it. Typing updates the name and the OK button, and the name is cleaned when editing ends.
 * OnOK settles the path and any overwriting, then gives Export a callback that reports the
 * outcome. While the worker runs, exporting_ turns OK away and makes Cancel stop the export;
 * cancelled_ keeps a stopped export from being reported as a success or a failure. OK and Cancel
 * both end in Close, which stores the compression settings.
 */
#include "output/web/make_html_dlg.h"

#include <QWidget>

#include "core/files/file_operations.h"
#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "core/text/file_names.h"
#include "output/settings/compression_settings_dlg.h"
#include "output/web/web_export_options.h"
#include "output/web/web_player_copy.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "platform/prompt_service.h"
#include "platform/shell.h"
#include "show/document/quintaloe_doc.h"
#include "ui/controls/link_label.h"
#include "ui/controls/theme.h"
#include "ui/dialogs/busy_work.h"
#include "ui/dialogs/do_not_warn.h"
#include "ui/dialogs/edit_frames.h"
#include "ui/folders/folder_browse_dlg.h"
#include "ui/mfc/data_exchange.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/mfc/qt_fonts.h"
#include "ui/services/edited_show.h"

namespace tarveny {
namespace {

constexpr int32_t kMakeHtmlTemplate = 381;
constexpr int32_t kMakeHtmlHelpContext = 11;
constexpr uint32_t kMakeHtmlBackground = 0xFFFFFF;
constexpr int32_t kBrowseButton = 1593;
constexpr int32_t kHereButton = 1637;
constexpr int32_t kTargetFolderEdit = 1590;
constexpr int32_t kFileNameEdit = 1592;
constexpr int32_t kMakeHtmlEdits[] = {kTargetFolderEdit, kFileNameEdit};
constexpr int32_t kMakeHtmlLabels[] = {1591, 1589, 1641, 1671};
constexpr int32_t kMakeHtmlLabelStyle = 3;
constexpr const char* kCompressionSection = "CompressShowMakeHTML";

// The last entry is a second Cancel button, which UpdateControls shows only while work is running;
// the ordinary Cancel is disabled then.
constexpr HoverButtonLook kMakeHtmlButtons[] = {
    {IDOK, 261, "Ok"},
    {IDCANCEL, 260, "Cancel"},
    {kBrowseButton, 365, "Browse"},
    {kHereButton, 396, "Modify compression"},
    {kBusyCancelButtonId, 260, "Cancel"},
};

}  // namespace

CMakeHtmlDlg::CMakeHtmlDlg(QWidget* parent, const std::string& fileName,
                           const std::string& targetFolder)
    : CAppDialog(kMakeHtmlTemplate, parent, kMakeHtmlBackground),
      fileName_(fileName),
      targetFolder_(targetFolder) {
    SetCaption("Make HTML files");
    SetHelpContext(kMakeHtmlHelpContext);
}

bool CMakeHtmlDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    UseCommonSkin();
    for (const int32_t id : kMakeHtmlEdits) {
        GetDlgItem(id)->setFont(ToQFont(SmallFont()));
    }
    AttachHoverButtons(kMakeHtmlButtons);
    for (const int32_t id : kMakeHtmlLabels) {
        // Kept before Attach replaces the control, then given to the new label.
        const std::string text = GetDlgItemText(id);
        auto* label = Attach(id, new CLinkLabel);
        label->SetText(text);
        ApplyLabelStyle(*label, kMakeHtmlLabelStyle);
    }
    compression_ = LoadCompressionSettings(AppProfile(), kCompressionSection);
    // The tip waits for a timer tick, so that OnInitDialog can finish before a notice opens over
    // the dialog.
    SetTimer(kCompressionTipTimer, 100);
    UpdateControls();
    GetDlgItem(kFileNameEdit)->setFocus();
    return true;
}

void CMakeHtmlDlg::DoDataExchange(DataExchange& exchange) {
    exchange.Text(kFileNameEdit, fileName_);
    exchange.Text(kTargetFolderEdit, targetFolder_);
}

// Applied when the editing ends (Enter, leaving the edit, OK), not at each key: a blank or
// a dot typed on the way to "my show.html" must not be trimmed or replaced before the rest
// is typed.
void CMakeHtmlDlg::Apply() {
    CAppDialog::Apply();
    fileName_ = MakeWebFileName(fileName_, PageExtensionRule::Keep);
}

void CMakeHtmlDlg::UpdateOkButton() {
    // Tests the cleaned name without storing it: text of which nothing would be left keeps OK
    // disabled, while the edit still shows what was typed.
    EnableDlgItem(IDOK, !IsBusy() && !MakeWebFileName(fileName_, PageExtensionRule::Keep).empty());
}

void CMakeHtmlDlg::UpdateControls() {
    const bool busy = IsBusy();
    UpdateOkButton();
    for (const int32_t id : {static_cast<int32_t>(IDCANCEL), kFileNameEdit, kTargetFolderEdit,
                             kBrowseButton, kHereButton}) {
        EnableDlgItem(id, !busy);
    }
    ShowDlgItem(kBusyCancelButtonId, busy);
    EnableDlgItem(kBusyCancelButtonId, busy);
    CAppDialog::UpdateControls();
}

void CMakeHtmlDlg::OnCommand(int32_t id, int32_t code) {
    if (id == kFileNameEdit && code == EN_CHANGE) {
        // Only OK follows each key: writing the text back would move the cursor.
        fileName_ = GetDlgItemText(kFileNameEdit);
        UpdateOkButton();
        // Returning here keeps the base class from handling the change.
        return;
    }
    if (code == BN_CLICKED) {
        switch (id) {
            case kBrowseButton:
                OnBrowse();
                return;
            case kHereButton:
                OnModifyCompression();
                return;
            case kBusyCancelButtonId:
                OnCancelExport();
                return;
            default:
                break;
        }
    }
    CAppDialog::OnCommand(id, code);
}

void CMakeHtmlDlg::OnTimer(int32_t id) {
    if (id != kCompressionTipTimer) {
        CAppDialog::OnTimer(id);
        return;
    }
    // Stopped before the notice opens, so the tip appears once for each opening of the dialog.
    KillTimer(kCompressionTipTimer);
    ShowCompressionTip();
}

void CMakeHtmlDlg::ShowCompressionTip() {
    // With nothing stored the value is 2. The tip appears for 1 and 2, and any other value keeps
    // it away.
    const int32_t stored = AppProfile().GetInt("CompressShow", "Tips", 2);
    if (stored == 1 || stored == 2) {
        ShowDoNotWarnNotice(this, "CompressShow", "Tips", kWebCompressionTip);
    }
}

void CMakeHtmlDlg::OnBrowse() {
    CFolderBrowseDlg browse(this, AppProfile().GetString("ExportToWeb", "Path", ""));
    // The folder must exist when the browser closes; otherwise both the target and the remembered
    // path stay as they were.
    if (browse.DoModal() == IDOK && FolderExists(browse.GetFolder())) {
        targetFolder_ = browse.GetFolder();
        AppProfile().SetString("ExportToWeb", "Path", targetFolder_);
    }
    UpdateControls();
}

void CMakeHtmlDlg::OnModifyCompression() {
    // Ends the editing first, because the cleaned file name is used for the trial files:
    // "trip.html" gives "trip" in the scratch folder.
    ApplyAndUpdate();
    const std::string trialFiles = JoinPath(GetScratchFolder(), RemoveExtension(fileName_));
    CCompressionSettingsDlg compression(this, trialFiles, 0);
    // The settings dialog works on a copy, so its Cancel leaves compression_ unchanged. Accepted
    // values reach the profile later, in Close.
    compression.SetValues(compression_);
    if (compression.DoModal() == IDOK) {
        compression_ = compression.GetValues();
    }
    // The test export works on the document.
    ReloadEditedShowAfterExport();
    UpdateControls();
}

void CMakeHtmlDlg::OnOK() {
    // A second OK during an export must not start another one on the same show.
    if (exporting_) {
        return;
    }
    ApplyAndUpdate();
    // Cleaning the name in ApplyAndUpdate can leave nothing of it.
    if (fileName_.empty()) {
        return;
    }
    // The movie takes the page's name with another extension: "trip.html" becomes "trip.swf" in
    // the target folder.
    const std::string moviePath = targetFolder_ + "/" + RemoveExtension(fileName_) + ".swf";
    if (FileExists(moviePath) &&
        Prompt({PromptKind::Question, "A file with the same name already exist.\n\nOverwrite?",
                PromptButtons::YesNo}) != PromptAnswer::Yes) {
        return;
    }
    // What follows depends on the outcome, so it is passed along as a callback. Success offers to
    // open the folder and closes the dialog, a failure is reported and leaves it open, and a
    // cancelled export leaves it open without a message.
    Export(moviePath, [this](bool exported) {
        if (exported) {
            if (Prompt({PromptKind::Question,
                        "Finish creating web ready files.\nDo you want to open the folder now?",
                        PromptButtons::YesNo}) == PromptAnswer::Yes) {
                ShellOpen(targetFolder_);
            }
            Close(IDOK);
        } else if (!cancelled_) {
            Prompt({PromptKind::Error, "Failed to export your show!"});
        }
    });
}

// The movie is written on the dialog's worker (it reads the show, which waits meanwhile),
// then the web player is copied beside it; the show is read back from its file afterwards.
void CMakeHtmlDlg::Export(const std::string& moviePath, std::function<void(bool)> done) {
    QuintaloeDoc* show = GetEditedShow();
    // Without a show no work is started, and the callback gets false at once.
    if (show == nullptr) {
        done(false);
        return;
    }
    // An earlier cancelled export leaves this set, and it would turn the success of this one into
    // a cancel.
    cancelled_ = false;
    exporting_ = true;
    // The options and folders are copied into the task, so the worker does not read the dialog's
    // members. The player is copied only if the movie was written.
    GetBusyWork().Start<bool>(
        [show, moviePath, options = WebExportOptions(compression_), content = ShippedContentFolder(),
         target = targetFolder_](const ProgressCallback& progress) {
            return show->ExportMovie(moviePath, options, progress) && CopyWebPlayer(content, target);
        },
        [this, done = std::move(done)](bool exported) {
            // A cancel may have come through OnCancelExport or from the worker's own request.
            // Either one counts, even when the export still finished well.
            cancelled_ = cancelled_ || GetBusyWork().IsCancelRequested();
            ReloadEditedShowAfterExport();
            // The flag and the controls are settled before done is called, since done may prompt
            // or close the dialog.
            exporting_ = false;
            UpdateControls();
            done(exported && !cancelled_);
        });
}

void CMakeHtmlDlg::OnCancelExport() {
    if (!exporting_) {
        return;
    }
    // Noted before the progress is ended, so that the completion step finds it set. The show is
    // read back there, not here.
    cancelled_ = true;
    EndProgress();
}

// During an export Cancel only stops the work and the dialog stays open; closing it takes another
// Cancel after the export has ended.
void CMakeHtmlDlg::OnCancel() {
    if (exporting_) {
        OnCancelExport();
        return;
    }
    Close(IDCANCEL);
}

void CMakeHtmlDlg::Close(int32_t result) {
    // Stored after Cancel as well as OK, because the compression values were already accepted in
    // their own dialog.
    SaveCompressionSettings(AppProfile(), kCompressionSection, compression_);
    EndDialog(result);
}

void CMakeHtmlDlg::OnEraseBkgnd(CDC& dc) {
    CAppDialog::OnEraseBkgnd(dc);
    // Drawn after the base class has erased the background, which would otherwise cover the
    // frames.
    DrawEditFrames(dc, *this, kMakeHtmlEdits);
}

}  // namespace tarveny
