/*
 * Collects the output path and, for a video disc, the drive, while checking the free space at the
 * path. Each change of the path leads to UpdateControls, which asks for the free space, stores the
 * verdict in enoughSpace_ and enables OK by it. Three modes follow from videoMode_ and the
 * record's VideoType: AVI file, video disc and data CD. The caller's AviSettings record is shared:
 * DeleteTempFile changes in it at once, even if the dialog is later cancelled, whereas the drive
 * choice is written only by OnOK.
 */
#include "output/video_pages/video_output_dlg.h"

#include <QFileDialog>

#include <algorithm>

#include "core/files/file_operations.h"
#include "core/files/path_names.h"
#include "core/text/number_text.h"
#include "output/settings/show_branding_dlg.h"
#include "output/video/avi_settings.h"
#include "output/video/free_space.h"
#include "platform/prompt_service.h"
#include "ui/controls/link_label.h"
#include "ui/controls/picture_check.h"
#include "ui/controls/theme.h"
#include "ui/dialogs/edit_frames.h"
#include "ui/folders/folder_browse_dlg.h"
#include "ui/mfc/data_exchange.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/mfc/qt_fonts.h"

namespace tarveny {
namespace {

constexpr uint32_t kVideoOutputBackground = 0xFFFFFF;
constexpr int32_t kVideoOutputLabelStyle = 3;
constexpr int32_t kVideoOutputEnoughStyle = 9;
constexpr int32_t kVideoOutputShortStyle = 12;
// The verdict and the two drive labels are not listed here; OnInitDialog attaches them separately.
constexpr int32_t kVideoOutputLabels[] = {CVideoOutputDlg::kPathLabelId, CVideoOutputDlg::kTempHintId,
                                          1496,
                                          CVideoOutputDlg::kFreeId,
                                          1497,
                                          CVideoOutputDlg::kRequiredId,
                                          CVideoOutputDlg::kTimeHintId,
                                          CVideoOutputDlg::kDeleteLabelId,
                                          CVideoOutputDlg::kBrandingLabelId};
constexpr int32_t kVideoOutputEdits[] = {CVideoOutputDlg::kPathId};
constexpr const char* kVideoOutputImageEntry = "Disc image file (CUE/BIN)";
constexpr const char* kVideoOutputEnough = "There is enough space on the target drive.";
constexpr const char* kVideoOutputShort =
    "There is not enough space on the target drive! Please free up more space or select other drive";

constexpr HoverButtonLook kVideoOutputButtons[] = {
    {CVideoOutputDlg::kBrowseId, 365, "Browse"},
    {CVideoOutputDlg::kBrandingId, 396, "Branding settings"},
    {IDOK, 261, "Ok"},
    {IDCANCEL, 260, "Cancel"},
};

// Counts 1000 kilobytes to the megabyte and drops the remainder: 2345000 gives 2345, with its
// thousands then grouped, and 999 gives 0 MB.
std::string MegabyteText(int64_t kilobytes) {
    std::string text = std::to_string(kilobytes / 1000);
    FormatWithThousands(text);
    return text + " MB";
}

// Text made up only of blanks and tabs gives an empty string. Trailing blanks stay, since they can
// belong to a file name.
std::string TrimLeadingBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string{} : text.substr(first);
}

}  // namespace

CVideoOutputDlg::CVideoOutputDlg(QWidget* parent, std::string path, bool videoMode,
                                 int64_t requiredKilobytes, AviSettings* settings,
                                 const ShowOutputSettings* owner)
    : CAppDialog(kTemplateId, parent, kVideoOutputBackground),
      path_(std::move(path)),
      videoMode_(videoMode),
      requiredKilobytes_(requiredKilobytes),
      settings_(settings),
      freeSpace_(FreeKilobytes),
      driveSource_(ListCdDrives) {
    if (owner != nullptr) {
        // The dialog works on its own copy, so branding changes do not reach the owner until the
        // caller takes them. Without an owner the defaults stand.
        outputSettings_.CopyFrom(*owner);
    }
}

// Video mode without a settings record is not AVI, so IsVideoDisc then answers true and the drive
// controls are shown.
bool CVideoOutputDlg::IsAviVideo() const {
    return videoMode_ && settings_ != nullptr && settings_->VideoType == AviSettings::kAvi;
}

bool CVideoOutputDlg::IsVideoDisc() const {
    return videoMode_ && !IsAviVideo();
}

bool CVideoOutputDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    UseCommonSkin();
    ShowDlgItem(kBrandingId, !videoMode_);
    ShowDlgItem(kBrandingLabelId, !videoMode_);
    ShowDlgItem(kDriveTitleId, IsVideoDisc());
    ShowDlgItem(kDriveId, IsVideoDisc());
    SetLabels();
    const bool deleteShown = videoMode_ && !IsAviVideo();
    ShowDlgItem(kDeleteCheckId, deleteShown);
    ShowDlgItem(kDeleteLabelId, deleteShown);
    for (int32_t id : kVideoOutputLabels) {
        AttachLabel(id, kVideoOutputLabelStyle);
    }
    AttachLabel(kDriveTitleId, kVideoOutputLabelStyle);
    // The drive label has to be attached before ListDrives runs below, because SelectDrive writes
    // its text only into a CLinkLabel.
    AttachLabel(kDriveId, kVideoOutputLabelStyle);
    AttachLabel(kVerdictId, kVideoOutputLabelStyle);
    GetDlgItem(kPathId)->setFont(ToQFont(SmallFont()));
    deleteCheck_ = Attach(kDeleteCheckId, new CPictureCheck(-1));
    AttachHoverButtons(kVideoOutputButtons);
    // Drives are listed for a video disc only; the other modes do not ask the drive source at all.
    if (IsVideoDisc()) {
        ListDrives();
    }
    UpdateControls();
    return true;
}

// Relies on enoughSpace_ from the last UpdateControls, so it must be called after an update. The
// folder is checked here only for a data CD; in video mode Browse checks it for the paths it
// takes.
bool CVideoOutputDlg::IsOkAllowed() const {
    return enoughSpace_ && (videoMode_ || FolderExists(path_));
}

// The texts by mode, set before the labels take them.
void CVideoOutputDlg::SetLabels() {
    // Each branch sets just the hint that belongs to its mode; the other hint keeps the template's
    // text.
    if (IsAviVideo()) {
        SetDlgItemText(kTimeHintId, "This process will take a while depending on your computer speed");
        SetDlgItemText(kPathLabelId, "Output file");
        SetCaption("Specify an output video file");
    } else {
        SetDlgItemText(kTempHintId,
                       "Temporary output file is used to put your CD content before we send it to a CD.");
        SetDlgItemText(kPathLabelId, "Temporary file");
        SetCaption("Specify additional settings");
    }
}

void CVideoOutputDlg::DoDataExchange(DataExchange& exchange) {
    exchange.Text(kPathId, path_);
}

void CVideoOutputDlg::UpdateControls() {
    if (deleteCheck_ != nullptr && settings_ != nullptr) {
        deleteCheck_->SetCheck(settings_->DeleteTempFile);
    }
    ShowSpace(kRequiredId, requiredKilobytes_);
    // An unset source counts as no free space, and a negative answer is raised to 0. Leading
    // blanks are removed for this query only; path_ itself keeps them.
    const int64_t freeKilobytes = std::max<int64_t>(0, freeSpace_ ? freeSpace_(TrimLeadingBlanks(path_)) : 0);
    ShowSpace(kFreeId, freeKilobytes);
    // The verdict compares the exact kilobytes, not the rounded megabytes on display, and must be
    // stored before IsOkAllowed reads it.
    enoughSpace_ = IsEnoughFreeSpace(requiredKilobytes_, freeKilobytes);
    ShowVerdict(enoughSpace_);
    EnableDlgItem(IDOK, IsOkAllowed());
    CAppDialog::UpdateControls();
}

void CVideoOutputDlg::ShowSpace(int32_t id, int64_t kilobytes) {
    const std::string text = MegabyteText(kilobytes);
    auto* label = dynamic_cast<CLinkLabel*>(GetDlgItem(id));
    // This runs at each keystroke in the path, so an unchanged text is left alone. Free space
    // going from 40000100 to 40000900 kilobytes still reads as 40000 MB and causes no redraw.
    if (label != nullptr && label->GetText() != text) {
        label->SetText(text);
        ApplyLabelStyle(*label, kVideoOutputLabelStyle);
    }
}

void CVideoOutputDlg::ShowVerdict(bool enough) {
    const std::string text = enough ? kVideoOutputEnough : kVideoOutputShort;
    auto* label = dynamic_cast<CLinkLabel*>(GetDlgItem(kVerdictId));
    // shownVerdict_ starts empty, so the first verdict is always written. It is recorded only when
    // the label exists, which lets a later call still write a verdict that found no label. Text
    // and style change together, so comparing the text covers both.
    if (label != nullptr && text != shownVerdict_) {
        shownVerdict_ = text;
        label->SetText(text);
        ApplyLabelStyle(*label, enough ? kVideoOutputEnoughStyle : kVideoOutputShortStyle);
    }
}

void CVideoOutputDlg::OnCommand(int32_t id, int32_t code) {
    if ((id == kDeleteCheckId || id == kDeleteLabelId) && (code == STN_CLICKED || code == BN_CLICKED)) {
        if (settings_ != nullptr) {
            // The record holds the state, and the check is redrawn from it by UpdateControls. With
            // no record a click has no effect.
            settings_->DeleteTempFile = !settings_->DeleteTempFile;
        }
        UpdateControls();
        return;
    }
    if (code == BN_CLICKED && id == kBrowseId) {
        OnBrowse();
        return;
    }
    if (id == kDriveId && code == STN_CLICKED) {
        OnDriveMenu();
        return;
    }
    if (code == BN_CLICKED && id == kBrandingId) {
        OnBranding();
        return;
    }
    // The typed path is taken over at once, so the free space, the verdict and the OK button
    // follow the typing.
    if (id == kPathId && code == EN_CHANGE) {
        path_ = GetDlgItemText(kPathId);
        UpdateControls();
        return;
    }
    CAppDialog::OnCommand(id, code);
}

void CVideoOutputDlg::OnBrowse() {
    // Takes in the edit's text first, so that browsing starts from what the user typed.
    ApplyAndUpdate();
    if (videoMode_) {
        // A cancelled file dialog returns an empty string, which TakeChosenPath ignores.
        TakeChosenPath(BrowseForVideoFile());
    } else {
        CFolderBrowseDlg browse(this, path_);
        if (browse.DoModal() == IDOK) {
            TakeChosenPath(browse.GetFolder());
        }
    }
    UpdateControls();
}

std::string CVideoOutputDlg::BrowseForVideoFile() {
    const bool avi = IsAviVideo();
    QFileDialog dialog(this, QStringLiteral("Specify where you want to save the output video file"),
                       QString::fromStdString(GetFolderPath(path_)),
                       avi ? QStringLiteral("AVI Video file (*.avi)")
                           : QStringLiteral("VCD, SVCD, DVD Video file (*.mpg)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(avi ? QStringLiteral("avi") : QStringLiteral("mpg"));
    // The name is offered without its extension, and the default suffix supplies the one for the
    // current mode. For an AVI, /home/user/movie.mpg is offered as "movie" and accepted unchanged
    // comes back as /home/user/movie.avi.
    dialog.selectFile(QString::fromStdString(RemoveExtension(GetFileName(path_))));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().front().toStdString();
}

// A file goes in only where its folder exists; a folder only when it exists.
void CVideoOutputDlg::TakeChosenPath(const std::string& path) {
    if (path.empty()) {
        return;
    }
    // A path that fails the test is dropped and the previous one stays. An accepted one is written
    // to the edit by UpdateData(false), since path_ was changed behind the control.
    if (videoMode_ ? FolderExists(GetFolderPath(path)) : FolderExists(path)) {
        path_ = path;
        UpdateData(false);
    }
    UpdateControls();
}

void CVideoOutputDlg::OnBranding() {
    CShowBrandingDlg branding(this, outputSettings_, kBrandingHelpContext);
    if (branding.DoModal() == IDOK) {
        // Only the branding part is copied back; the other output settings of the dialog's copy
        // stay as they were.
        outputSettings_.CopyBrandingFrom(branding.GetSettings());
    }
    UpdateControls();
}

void CVideoOutputDlg::OnOK() {
    // Reads the path and measures the space again, because either may have changed since the
    // button was enabled. The test that follows therefore uses fresh values.
    ApplyAndUpdate();
    if (!IsOkAllowed()) {
        return;
    }
    // Any answer but Yes keeps the dialog open, and the drive choice has not been written yet. A
    // data CD's path is a folder, so it is not asked about.
    if (videoMode_ && FileExists(path_) &&
        Prompt({PromptKind::Question, "A file with the same name already exist.\n\nOverwrite?",
                PromptButtons::YesNo}) != PromptAnswer::Yes) {
        return;
    }
    if (IsVideoDisc() && settings_ != nullptr) {
        // The index counts writers in menu order and is negative when none is selected; the device
        // name is then stored empty.
        const int32_t writer = drives_.SelectedWriter();
        settings_->DiscWriter = writer < 0 ? std::string() : writerDevices_[static_cast<size_t>(writer)];
        // Without a writer the image is no choice: the job says that no writer was found.
        settings_->DiscImageChosen = drives_.IsImageSelected() && drives_.HasWriters();
    }
    CAppDialog::OnOK();
}

void CVideoOutputDlg::OnEraseBkgnd(CDC& dc) {
    CAppDialog::OnEraseBkgnd(dc);
    DrawEditFrames(dc, *this, kVideoOutputEdits);
}

void CVideoOutputDlg::ListDrives() {
    std::vector<std::string> descriptions;
    // writerDevices_ and descriptions are filled in step, so that a writer's index in the menu
    // finds its device. Given a writer at /dev/sr0, a reader at /dev/sr1 and a plain file, only
    // /dev/sr0 is kept, at index 0.
    writerDevices_.clear();
    // The writers cdrdao can burn on: devices, not the files xorriso takes for discs.
    for (const CdDrive& drive : driveSource_ ? driveSource_() : std::vector<CdDrive>()) {
        if (drive.writer && drive.address.starts_with("/dev/")) {
            writerDevices_.push_back(drive.address);
            descriptions.push_back(DescribeCdDrive(drive));
        }
    }
    drives_ = DiscDriveChoice(std::move(descriptions), kVideoOutputImageEntry);
    // Command 1 is the first menu entry: the first writer, or the disc image when no writer was
    // found.
    SelectDrive(1);
}

void CVideoOutputDlg::SelectDrive(int32_t command) {
    // A command that the choice refuses leaves the label and the selection untouched.
    if (!drives_.Select(command)) {
        return;
    }
    if (auto* label = dynamic_cast<CLinkLabel*>(GetDlgItem(kDriveId))) {
        label->SetText(drives_.Description());
        ApplyLabelStyle(*label, kVideoOutputLabelStyle);
    }
    UpdateControls();
}

void CVideoOutputDlg::OnDriveMenu() {
    // The menu's result needs no test here, since SelectDrive already ignores refused commands.
    SelectDrive(drives_.RunMenu(this, GetDlgItem(kDriveId)));
}

}  // namespace tarveny
