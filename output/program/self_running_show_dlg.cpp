/*
 * Holds what the program and screen saver dialogs share: the output path, the compression values,
 * the branding record and the run that makes a package. The constructor picks the path, setup
 * loads the values and the record, and the Browse, Here and Settings buttons edit them. Making
 * works on copies in a worker; its completion takes the record back, reloads the show, returns the
 * dialog to idle and then reports, calling the derived dialog's callback on success alone. Two
 * flags, making and stopped, link that run with the Cancel buttons.
 */
#include "output/program/self_running_show_dlg.h"

#include <memory>
#include <QFileDialog>
#include <QKeyEvent>
#include <QToolTip>

#include "core/files/file_operations.h"
#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "output/settings/compression_settings_dlg.h"
#include "output/settings/show_branding_dlg.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "platform/prompt_service.h"
#include "show/document/quintaloe_doc.h"
#include "ui/mfc/data_exchange.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/edited_show.h"

namespace tarveny {
namespace {

constexpr uint32_t kSelfRunningBackground = 0xFFFFFE;
constexpr const char* kSelfRunningOverwrite = "A file with the same name already exist.\n\nOverwrite?";
constexpr const char* kSelfRunningPathTip = "Click Browse to choose where the file is made.";

// A key that would type into a field: a character, or one that deletes.
bool TypesIntoField(const QKeyEvent& event) {
    // Backspace and Delete are named because they carry no printable text. Tab and the arrow keys
    // fail both tests and so still move the focus or the caret.
    return (!event.text().isEmpty() && event.text().front().isPrint()) || event.key() == Qt::Key_Backspace ||
           event.key() == Qt::Key_Delete;
}

// The folder of the last output path, the documents folder when it is gone.
std::string StoredOutputFolder(const Profile& profile, const char* section) {
    const std::string folder = profile.GetString(section, "Path", DocumentsFolder());
    return FolderExists(folder) ? folder : DocumentsFolder();
}

}  // namespace

CSelfRunningShowDlg::CSelfRunningShowDlg(QWidget* parent, const SelfRunningDialogKind& kind)
    : CAppDialog(kind.templateId, parent, kSelfRunningBackground), kind_(kind) {
    SetCaption(kind.caption);
    SetHelpContext(kind.helpContext);
    std::string file = AppProfile().GetString(kind.pathSection, "FileName", "");
    // With nothing stored, the name comes from the show's title, or is "Tarveny show.run" when no
    // show is open.
    if (file.empty()) {
        file = ShowTitleFileName() + ".run";
    }
    outputPath_ = JoinPath(StoredOutputFolder(AppProfile(), kind.pathSection), file);
}

std::string CSelfRunningShowDlg::ShowTitleFileName() const {
    const QuintaloeDoc* show = GetEditedShow();
    return show != nullptr ? show->GetTitleFileName() : std::string("Tarveny show");
}

bool CSelfRunningShowDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    UseCommonSkin();
    const HoverButtonLook looks[] = {
        {IDOK, 261, "Ok"},
        {IDCANCEL, 260, "Cancel"},
        {kind_.browseButtonId, 365, "Browse"},
        {kHereButtonId, 396, "Modify compression"},
        {kind_.settingsButtonId, 396, "Settings"},
        {kBusyCancelButtonId, 260, "Cancel"},
    };
    AttachHoverButtons(looks);
    if (QWidget* path = GetDlgItem(kind_.pathEditId)) {
        path->setToolTip(QString::fromUtf8(kSelfRunningPathTip));
    }
    // Setup replaces compression values and settings given to the dialog earlier, so a caller must
    // set those afterwards. An output path set before setup survives.
    compression_ = LoadCompressionSettings(AppProfile(), kind_.compressionSection);
    const QuintaloeDoc* show = GetEditedShow();
    settings_.Load(AppProfile(), kind_.settingsSection,
                   show != nullptr ? show->GetTrimmedTitle() : std::string());
    return true;
}

void CSelfRunningShowDlg::DoDataExchange(DataExchange& exchange) {
    exchange.Text(kind_.pathEditId, outputPath_);
}

// Both the normal Cancel and OK are disabled while busy. The export's Cancel takes over if the
// caller asks for it; otherwise it stays hidden.
void CSelfRunningShowDlg::UpdateSharedControls(bool showExportCancel) {
    const bool busy = IsBusy();
    for (const int32_t id : {static_cast<int32_t>(IDOK), static_cast<int32_t>(IDCANCEL),
                             kind_.browseButtonId, kind_.settingsButtonId}) {
        EnableDlgItem(id, !busy);
    }
    ShowDlgItem(kBusyCancelButtonId, busy && showExportCancel);
    EnableDlgItem(kBusyCancelButtonId, busy);
}

// Derived dialogs handle their own ids first and pass the rest here. Notifications other than
// button clicks go straight on to the base.
void CSelfRunningShowDlg::OnCommand(int32_t id, int32_t code) {
    if (code == BN_CLICKED) {
        if (id == kind_.browseButtonId) {
            OnBrowse();
            return;
        }
        if (id == kind_.settingsButtonId) {
            OnSettings();
            return;
        }
        if (id == kHereButtonId) {
            OnCompressionSettings();
            return;
        }
        if (id == kBusyCancelButtonId) {
            OnStopExport();
            return;
        }
    }
    CAppDialog::OnCommand(id, code);
}

bool CSelfRunningShowDlg::PreTranslateKey(QKeyEvent& event) {
    QWidget* path = GetDlgItem(kind_.pathEditId);
    // Returning true keeps the key from the field, so its text changes through Browse alone. Keys
    // that do not type are passed on.
    if (path != nullptr && window()->focusWidget() == path && TypesIntoField(event)) {
        QToolTip::showText(path->mapToGlobal(QPoint(0, path->height())), path->toolTip(), path);
        return true;
    }
    return CAppDialog::PreTranslateKey(event);
}

void CSelfRunningShowDlg::OnBrowse() {
    // The fields are read before the file dialog opens, so edits not yet taken over are not lost
    // to the update at the end.
    ApplyAndUpdate();
    QFileDialog dialog(this, QStringLiteral("Specify where you want to save the executable file"),
                       QString::fromStdString(GetFolderPath(outputPath_)),
                       QStringLiteral("Self-running show (*.run)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The name is suggested without its extension. Whatever the user types, SelfRunningPath gives
    // it ".run" when the package is made.
    dialog.selectFile(QString::fromStdString(RemoveExtension(GetFileName(outputPath_))));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        outputPath_ = dialog.selectedFiles().front().toStdString();
    }
    UpdateControls();
}

void CSelfRunningShowDlg::OnCompressionSettings() {
    ApplyAndUpdate();
    // Each package starts with the viewer program, so its length is handed on along with the
    // show's own values.
    const auto viewerBytes = static_cast<int64_t>(GetFileLength(SelfRunningViewerPath()));
    CCompressionSettingsDlg compression(this, JoinPath(GetScratchFolder(), "test"), viewerBytes);
    compression.SetValues(compression_);
    if (compression.DoModal() == IDOK) {
        compression_ = compression.GetValues();
    }
    // Done after Cancel as well as OK, so the show is reloaded whichever way that dialog was left.
    ReloadEditedShowAfterExport();
    UpdateControls();
}

void CSelfRunningShowDlg::OnSettings() {
    ApplyAndUpdate();
    CShowBrandingDlg branding(this, settings_, kind_.helpContext);
    if (branding.DoModal() == IDOK) {
        // Only the branding is taken over, and only on OK; the rest of the record stays as it was.
        settings_.CopyBrandingFrom(branding.GetSettings());
    }
    UpdateControls();
}

bool CSelfRunningShowDlg::ConfirmOverwrite(const std::string& path) {
    // A path without a file counts as confirmed and raises no question.
    return !FileExists(path) ||
           Prompt({PromptKind::Question, kSelfRunningOverwrite, PromptButtons::YesNo}) ==
               PromptAnswer::Yes;
}

// The package is made on the dialog's worker from the show (which waits meanwhile) with a
// copy of the record, which takes the new show id back afterwards.
void CSelfRunningShowDlg::Make(int32_t packageKind, const std::string& finalPath,
                               std::function<void()> made) {
    QuintaloeDoc* show = GetEditedShow();
    // Without an open show nothing starts and `made` is never called, so the dialog stays as it
    // is.
    if (show == nullptr) {
        return;
    }
    // Both callbacks share this copy, which keeps it alive until the completion has run. The
    // worker writes the new show id into it and so never touches the record the dialog itself
    // uses.
    auto settings = std::make_shared<ShowOutputSettings>();
    settings->CopyFrom(settings_);
    // Cleared for each run; a stop left over from an earlier one would otherwise silence a real
    // export failure.
    stopped_ = false;
    making_ = true;
    GetBusyWork().Start<SelfRunningResult>(
        [show, packageKind, compression = compression_, settings, finalPath](const ProgressCallback& progress) {
            return MakeSelfRunningShow(*show, packageKind, compression, *settings, finalPath, progress);
        },
        [this, settings, made = std::move(made)](SelfRunningResult result) {
            // Taken back whatever the result, so a new show id is kept even if the build failed
            // after it was given.
            settings_.CopyFrom(*settings);
            // A cancel can also be requested from the worker's side without OnStopExport. Merging
            // both keeps such a stop from being reported as a failed export.
            stopped_ = stopped_ || GetBusyWork().IsCancelRequested();
            ReloadEditedShowAfterExport();
            // Cleared before the report and `made`, so the dialog is idle again, with its buttons
            // enabled, while their prompts are open.
            making_ = false;
            UpdateControls();
            if (ReportMade(result)) {
                made();
            }
        });
    UpdateControls();
}

bool CSelfRunningShowDlg::ReportMade(SelfRunningResult result) {
    switch (result) {
        case SelfRunningResult::Made:
            return true;
        case SelfRunningResult::ExportFailed:
            // A stop silences only a failed export. One that comes after the export has finished
            // can still end in Made, and then counts as success, while later failures are reported
            // even after a stop.
            if (!stopped_) {
                Prompt({PromptKind::Error, "Failed to export your show!"});
            }
            return false;
        case SelfRunningResult::MovieFileFailed:
            Prompt({PromptKind::Error, "Failed to create movie file for executable!"});
            return false;
        case SelfRunningResult::BuildFailed:
            Prompt({PromptKind::Error, "Failed to create the executable file!"});
            return false;
    }
    return false;
}

void CSelfRunningShowDlg::OnStopExport() {
    if (!making_) {
        return;
    }
    // Set before the progress ends, so that the completion finds it. The making flag stays set
    // until that completion runs, since the worker may still be busy.
    stopped_ = true;
    EndProgress();
}

void CSelfRunningShowDlg::WritePathKeys() {
    // Stored as the two parts the constructor joins again, with the name as the user chose it and
    // not yet changed to ".run".
    AppProfile().SetString(kind_.pathSection, "Path", GetFolderPath(outputPath_));
    AppProfile().SetString(kind_.pathSection, "FileName", GetFileName(outputPath_));
}

void CSelfRunningShowDlg::OnCancel() {
    // While making, Cancel only asks the export to stop and leaves the dialog open; it takes
    // another Cancel, once idle, to close it.
    if (making_) {
        OnStopExport();
        return;
    }
    WritePathKeys();
    Close(IDCANCEL);
}

void CSelfRunningShowDlg::Close(int32_t result) {
    // Cancel ends here too, so it does not undo changes already accepted in the Settings or
    // compression dialogs.
    settings_.Save(AppProfile(), kind_.settingsSection);
    SaveCompressionSettings(AppProfile(), kind_.compressionSection, compression_);
    EndDialog(result);
}

}  // namespace tarveny
