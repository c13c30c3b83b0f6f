/*
 * Drives one write from the user's choice to the end of the dialog. OnOK sends the choice to
 * BurnDisc or BurnImage, and both reach CheckAndWrite, which tests the space and starts the write.
 * From there the writer's events carry on: progress moves the bar, and done, cancelled or error
 * clears writing_ and ends the dialog. An erase comes in between for a closed disc, with
 * OnEraseDone taking up the write. The flag writing_ decides which controls are usable and which
 * commands are ignored.
 */
#include "output/cd/make_cd_dlg.h"

#include <filesystem>

#include "core/files/file_operations.h"
#include "core/files/folder_listing.h"
#include "core/files/path_names.h"
#include "core/text/file_names.h"
#include "platform/prompt_service.h"
#include "ui/controls/link_label.h"
#include "ui/controls/progress_bar.h"
#include "ui/controls/theme.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr uint32_t kMakeCdBackground = 0xFFFFFE;
constexpr const char* kMakeCdImageEntry = "Disc image file (ISO)";
constexpr const char* kMakeCdNotEmpty = "Please insert an empty CD!";
constexpr const char* kMakeCdWriteError = "Error writing to CD!";
constexpr const char* kMakeCdOverwrite = "A file with the same name already exist.\n\nOverwrite?";

constexpr HoverButtonLook kMakeCdButtons[] = {
    {IDOK, 721, "Write CD now"},
    {CMakeCdDlg::kCloseButtonId, 189, "Close"},
    {CMakeCdDlg::kAbortButtonId, 260, "Cancel"},
};

// The image grows under this name and gets its real one in OnDone, so an older image stays whole
// until the new one is complete.
std::string PartialImagePath(const std::string& image) {
    return image + ".partial";
}

}  // namespace

CMakeCdDlg::CMakeCdDlg(QWidget* parent, std::string folder, std::string title,
                       std::unique_ptr<CdWriter> writer)
    : CAppDialog(kTemplateId, parent, kMakeCdBackground),
      folder_(std::move(folder)),
      title_(std::move(title)),
      writer_(std::move(writer)) {
    SetCaption("Making your CD");
    writer_->SetEvents(this);
}

CMakeCdDlg::~CMakeCdDlg() {
    // The members, the writer among them, are destroyed after this body, so the events are
    // detached first and cannot reach a dialog that is going away.
    writer_->SetEvents(nullptr);
}

bool CMakeCdDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    UseCommonSkin();
    AttachHoverButtons(kMakeCdButtons);
    AttachLabel(1872, 3);
    AttachLabel(kDriveLabelId, 3);
    AttachLabel(kProgressTextId, 3);
    progressBar_ = Attach(kProgressBarId, new CProgressBar);
    progressBar_->SetRange(0, 100);
    progressBar_->SetPos(0);
    std::vector<std::string> descriptions;
    const int32_t count = writer_->DeviceCount();
    for (int32_t device = 0; device < count; ++device) {
        if (writer_->IsWriter(device)) {
            // Both lists grow together, so a menu position leads back to a device number. If
            // device 1 of three is no writer, the list is {0, 2} and the second entry means device
            // 2.
            writerDevices_.push_back(device);
            descriptions.push_back(writer_->Describe(device));
        }
    }
    // Without a writer the image is all there is.
    drives_ = DiscDriveChoice(std::move(descriptions), kMakeCdImageEntry);
    // The first entry is already chosen by the constructor of drives_; selecting it again puts its
    // text on the label.
    SelectMenuCommand(1);
    UpdateControls();
    return true;
}

void CMakeCdDlg::SelectMenuCommand(int32_t command) {
    if (!drives_.Select(command)) {
        return;
    }
    SetLabelText(kDriveLabelId, drives_.Description(), 3);
    UpdateControls();
}

void CMakeCdDlg::UpdateControls() {
    // Write and Close are usable only when idle, while Cancel, the progress text and the bar show
    // only during a write or an erase.
    EnableDlgItem(IDOK, !writing_);
    EnableDlgItem(kCloseButtonId, !writing_);
    for (const int32_t id : {kAbortButtonId, kProgressTextId, kProgressBarId}) {
        ShowDlgItem(id, writing_);
    }
    CAppDialog::UpdateControls();
}

void CMakeCdDlg::OnCommand(int32_t id, int32_t code) {
    if (id == kDriveLabelId && code == STN_CLICKED) {
        OnDriveMenu();
        return;
    }
    if (code == BN_CLICKED && id == kAbortButtonId) {
        OnAbort();
        return;
    }
    if (code == BN_CLICKED && id == kCloseButtonId) {
        if (!writing_) {
            EndDialog(IDCANCEL);
        }
        return;
    }
    CAppDialog::OnCommand(id, code);
}

void CMakeCdDlg::OnDriveMenu() {
    if (writing_) {
        return;
    }
    SelectMenuCommand(drives_.RunMenu(this, GetDlgItem(kDriveLabelId)));
    UpdateControls();
}

void CMakeCdDlg::OnOK() {
    if (writing_) {
        return;
    }
    // Cancel becomes usable again only in WriteDisc, once a write has started. During an erase it
    // is therefore visible but disabled.
    EnableDlgItem(kAbortButtonId, false);
    if (drives_.IsImageSelected()) {
        BurnImage();
    } else {
        BurnDisc();
    }
    UpdateControls();
}

void CMakeCdDlg::BurnDisc() {
    const int32_t writer = drives_.SelectedWriter();
    if (writer < 0 || !writer_->SelectDevice(writerDevices_[static_cast<size_t>(writer)])) {
        Prompt({PromptKind::Error, "Unable to find any CD writer in your computer!"});
        return;
    }
    switch (writer_->GetDiscState()) {
        case CdDiscState::NotEmpty:
            // An open disc with data on it is added to without a question; only a closed one has
            // to be erased first.
            if (!writer_->IsDiscClosed()) {
                CheckAndWrite();
            } else if (Prompt({PromptKind::Question, "The CD is not empty. Overwrite the CD content?",
                               PromptButtons::YesNo}) == PromptAnswer::Yes) {
                if (writer_->StartErase()) {
                    // The erase goes on after this method returns. Setting the flag now keeps
                    // Write and Close disabled until OnEraseDone or OnWriteError arrives.
                    writing_ = true;
                    SetProgressText("Formatting CD");
                } else {
                    Prompt({PromptKind::Error, "The CD cannot be formatted!"});
                }
            }
            return;
        case CdDiscState::NoDisc:
            writer_->LoadDisc(false);
            Prompt({PromptKind::Warning, "Please insert an empty CD"});
            return;
        case CdDiscState::Empty:
            if (writer_->IsDiscClosed()) {
                Prompt({PromptKind::Error, kMakeCdNotEmpty});
            } else {
                CheckAndWrite();
            }
            return;
        case CdDiscState::Unusable:
            Prompt({PromptKind::Error, kMakeCdNotEmpty});
            return;
    }
}

std::string CMakeCdDlg::ImagePath() const {
    // An empty name after the clean-up gives "disc.iso". The trailing separator is taken off the
    // folder first, so that the image lands beside the staged folder and not inside it.
    const std::string name = MakeValidFileName(title_, BlankRule::Keep);
    return JoinPath(GetFolderPath(WithoutTrailingSeparator(folder_)),
                    (name.empty() ? std::string("disc") : name) + ".iso");
}

void CMakeCdDlg::BurnImage() {
    // The question is about the finished image, although the write goes to the partial one.
    // Answering No leaves everything as it was.
    if (FileExists(ImagePath()) &&
        Prompt({PromptKind::Question, kMakeCdOverwrite, PromptButtons::YesNo}) != PromptAnswer::Yes) {
        return;
    }
    // A partial file left by an earlier run must not be mixed into the new image.
    RemovePartialImage();
    if (!writer_->SelectImageFile(PartialImagePath(ImagePath()))) {
        Prompt({PromptKind::Error, kMakeCdWriteError});
        return;
    }
    CheckAndWrite();
}

bool CMakeCdDlg::CheckAndWrite() {
    // The capacity test comes first, so nothing is laid out or started when the data does not fit.
    return CheckCapacity() && WriteDisc();
}

bool CMakeCdDlg::CheckCapacity() {
    const int64_t free = writer_->FreeBytes();
    // The reserve comes on top of the folder's files: 100,000,000 bytes need 118,000,000 free, and
    // the message then speaks of 119MB.
    const int64_t need = static_cast<int64_t>(GetFolderSize(folder_)) + kDiscReserveBytes;
    if (need <= free) {
        return true;
    }
    Prompt({PromptKind::Error, "The CD does not have enough space to burn " +
                                   std::to_string(need / 1000000 + 1) + "MB of data!"});
    return false;
}

bool CMakeCdDlg::WriteDisc() {
    writer_->LoadDisc(true);
    // The layout is emptied before the folder is added, so that it holds this folder alone.
    writer_->ClearLayout();
    if (!writer_->AddFolder(folder_)) {
        // After an erase this method is entered with writing_ still true, so a failure has to
        // clear it or the dialog would stay locked.
        writing_ = false;
        Prompt({PromptKind::Error, "Error preparing to write to CD!"});
        return false;
    }
    writer_->SetVolumeTitle(title_);
    if (!writer_->StartWrite()) {
        writing_ = false;
        Prompt({PromptKind::Error, kMakeCdWriteError});
        return false;
    }
    writing_ = true;
    EnableDlgItem(kAbortButtonId, true);
    SetProgressText("Making your CD");
    UpdateControls();
    return true;
}

void CMakeCdDlg::SetLabelText(int32_t id, const std::string& text, int32_t style) {
    if (auto* label = dynamic_cast<CLinkLabel*>(GetDlgItem(id))) {
        label->SetText(text);
        ApplyLabelStyle(*label, style);
    }
}

void CMakeCdDlg::SetProgressText(const std::string& text) {
    SetLabelText(kProgressTextId, text, 8);
    UpdateControls();
}

std::string CMakeCdDlg::GetProgressText() const {
    return GetDlgItemText(kProgressTextId);
}

int32_t CMakeCdDlg::GetProgressPercent() const {
    return progressBar_ != nullptr ? progressBar_->GetPos() : 0;
}

void CMakeCdDlg::OnWriteProgress(int64_t done, int64_t total) {
    // A total of 0 counts as 0 percent instead of dividing by zero; 7 of 9 gives 77.
    const int64_t percent = total > 0 ? done * 100 / total : 0;
    if (progressBar_ != nullptr) {
        progressBar_->SetPos(static_cast<int32_t>(std::min<int64_t>(percent, 100)));
    }
    // At 100 percent the data is through but OnDone has not come yet, so the text goes back to the
    // general one.
    SetProgressText(percent < 100 ? "Writing data to CD" : "Making your CD");
}

void CMakeCdDlg::OnDone() {
    SetProgressText("Done");
    writing_ = false;
    if (drives_.IsImageSelected()) {
        std::error_code error;
        // The rename stays within one folder and replaces an existing image, which the user agreed
        // to in BurnImage. If it fails, the partial file is removed and the older image is left in
        // place.
        std::filesystem::rename(PartialImagePath(ImagePath()), ImagePath(), error);
        if (error) {
            RemovePartialImage();
            Prompt({PromptKind::Error, kMakeCdWriteError});
        } else {
            Prompt({PromptKind::Success,
                    "The disc image " + ImagePath() + " has been successfully created!"});
        }
    } else {
        writer_->LoadDisc(false);
        Prompt({PromptKind::Success, "The CD has been successfully created!"});
    }
    UpdateControls();
    EndDialog(IDOK);
}

void CMakeCdDlg::OnWriteCancelled() {
    // The flag is cleared before the dialog ends; for a disc the removal below does nothing.
    writing_ = false;
    RemovePartialImage();
    UpdateControls();
    EndDialog(IDCANCEL);
}

void CMakeCdDlg::OnEraseDone() {
    // CheckCapacity does not touch writing_, which is still true from the erase, so a disc that
    // turns out too small is released here.
    if (!CheckAndWrite()) {
        writing_ = false;
    }
    UpdateControls();
}

void CMakeCdDlg::OnWriteError(const std::string& /*message*/) {
    writing_ = false;
    RemovePartialImage();
    Prompt({PromptKind::Error, kMakeCdWriteError});
    UpdateControls();
    EndDialog(IDOK);
}

void CMakeCdDlg::OnAbort() {
    if (writing_) {
        // This only asks the writer to stop. The dialog stays open until one of the writer's
        // events ends it.
        writer_->Abort();
        return;
    }
    EndDialog(IDCANCEL);
}

// Escape closes an idle dialog only: a stray key must not ruin a disc being written.
void CMakeCdDlg::OnCancel() {
    if (!writing_) {
        EndDialog(IDCANCEL);
    }
}

void CMakeCdDlg::RemovePartialImage() {
    if (drives_.IsImageSelected()) {
        // A missing file is no error here, and a failed removal is passed over, since callers use
        // this for clean-up.
        std::error_code ignored;
        std::filesystem::remove(PartialImagePath(ImagePath()), ignored);
    }
}

}  // namespace tarveny
