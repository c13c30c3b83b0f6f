/*
 * Runs the dialog that turns the open show into a screen saver in one of two modes. Mode 0 makes a
 * package at the next screen saver path and registers it with xscreensaver; mode 1 makes a program
 * at the path the user chose. Both pass a callback down through the base's making step, so that OK
 * stores the name and path and closes the dialog only after the last step succeeded. The mode also
 * decides which controls show and which edit frames are drawn.
 */
#include "output/program/make_screen_saver_dlg.h"

#include "core/files/path_names.h"
#include "core/package/package_format.h"
#include "core/text/file_names.h"
#include "platform/profile.h"
#include "platform/prompt_service.h"
#include "platform/screensaver/screen_saver_install.h"
#include "platform/screensaver/xscreensaver_programs.h"
#include "platform/shell.h"
#include "ui/controls/picture_check.h"
#include "ui/dialogs/edit_frames.h"
#include "ui/mfc/data_exchange.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/mfc/qt_fonts.h"

namespace tarveny {
namespace {

constexpr int32_t kSaverInstallCheck = 1378;
constexpr int32_t kSaverInstallLabel = 1920;
constexpr int32_t kSaverProgramCheck = 1921;
constexpr int32_t kSaverProgramLabel = 1922;
constexpr int32_t kSaverProgramNote = 1928;
constexpr int32_t kSaverNameEdit = 1927;
constexpr int32_t kSaverPathEdit = 1924;
constexpr int32_t kSaverLabels[] = {1920, 1922, 1923, 1926, 1931, 1940, 1941, 2017};
// Shown only when a program is made (mode 1).
constexpr int32_t kSaverProgramControls[] = {1923, 1924, 1925, 1940, 1941, 1637, 2018, 2017};
// The fields framed in mode 0, where the path field is hidden; mode 1 frames both.
constexpr int32_t kSaverNameEdits[] = {kSaverNameEdit};
constexpr int32_t kSaverAllEdits[] = {kSaverNameEdit, kSaverPathEdit};

constexpr SelfRunningDialogKind kMakeScreenSaverKind = {
    CMakeScreenSaverDlg::kTemplateId, 19, "Making a screen saver", "ScreenSaver",
    "CompressShowMakeSCR", "MakeSSaverReg", kSaverPathEdit, 1925, 2018};

constexpr const char* kSaverNoName = "Please enter a name for your screen saver.";
constexpr const char* kSaverNoXScreenSaver =
    "Tarveny installs screen savers into xscreensaver, which is not installed. Install the "
    "xscreensaver package, or choose to make a copy to install later.";

}  // namespace

std::string ScreenSaverName(std::string_view text) {
    std::string name = MakeValidFileName(text, BlankRule::Replace);
    // The cut follows the cleaning, so the limit holds for the result whatever the cleaning did to
    // the length: a valid name of 70 plain letters keeps its first 60.
    if (name.size() > CMakeScreenSaverDlg::kMaxNameCharacters) {
        name.resize(CMakeScreenSaverDlg::kMaxNameCharacters);
    }
    return name;
}

CMakeScreenSaverDlg::CMakeScreenSaverDlg(QWidget* parent)
    : CSelfRunningShowDlg(parent, kMakeScreenSaverKind) {
    name_ = AppProfile().GetString("ScreenSaver", "Name", "");
    // A name stored earlier wins over the title of the open show. An empty one or the unset title
    // placeholder falls back to the title.
    if (name_.empty() || name_ == ShowOutputSettings::kUnsetTitle) {
        name_ = ShowTitleFileName();
    }
}

bool CMakeScreenSaverDlg::OnInitDialog() {
    CSelfRunningShowDlg::OnInitDialog();
    for (const int32_t id : kSaverLabels) {
        AttachLabel(id, 3);
    }
    GetDlgItem(kSaverNameEdit)->setFont(ToQFont(LargeFont()));
    GetDlgItem(kSaverPathEdit)->setFont(ToQFont(SmallFont()));
    installCheck_ = Attach(kSaverInstallCheck, new CPictureCheck(-1));
    programCheck_ = Attach(kSaverProgramCheck, new CPictureCheck(-1));
    // These changes must follow the base's setup, which loads the record from the profile and
    // would overwrite them. The title is replaced only while it is still the placeholder, so one
    // the user entered is kept.
    GetSettings().SetHaveSplash(false);
    if (GetSettings().GetTitle() == ShowOutputSettings::kUnsetTitle) {
        GetSettings().SetTitle(name_);
    }
    UpdateControls();
    return true;
}

void CMakeScreenSaverDlg::DoDataExchange(DataExchange& exchange) {
    CSelfRunningShowDlg::DoDataExchange(exchange);
    exchange.Text(kSaverNameEdit, name_);
}

void CMakeScreenSaverDlg::UpdateControls() {
    const bool busy = IsBusy();
    // In mode 0 the export's own Cancel button stays hidden, even while the dialog is busy.
    UpdateSharedControls(mode_ == 1);
    EnableDlgItem(kSaverNameEdit, !busy);
    EnableDlgItem(kHereButtonId, !busy && mode_ == 1);
    for (const int32_t id : kSaverProgramControls) {
        ShowDlgItem(id, mode_ == 1);
    }
    // Setup attaches both checks before it updates, so testing one covers the other.
    if (installCheck_ != nullptr) {
        installCheck_->Enable(!busy);
        programCheck_->Enable(!busy);
        installCheck_->SetCheck(mode_ == 0);
        programCheck_->SetCheck(mode_ == 1);
    }
    // Cleaned on each update and not just at OK, so a name read from the field becomes valid and
    // short enough here.
    name_ = ScreenSaverName(name_);
    CAppDialog::UpdateControls();
}

void CMakeScreenSaverDlg::OnCommand(int32_t id, int32_t code) {
    if (code == STN_CLICKED || code == BN_CLICKED) {
        // The labels, and the note of mode 1, count as part of their check: a click on them
        // selects the mode too.
        if (id == kSaverInstallCheck || id == kSaverInstallLabel) {
            SelectMode(0);
            return;
        }
        if (id == kSaverProgramCheck || id == kSaverProgramLabel || id == kSaverProgramNote) {
            SelectMode(1);
            return;
        }
    }
    CSelfRunningShowDlg::OnCommand(id, code);
}

// Switches the mode unless work is running, which goes on in the mode it began with. The fields
// are read before the switch, so an edited name survives it, and the repaint at the end is needed
// because the edit frames differ between the modes.
void CMakeScreenSaverDlg::SelectMode(int32_t mode) {
    if (IsBusy()) {
        return;
    }
    Apply();
    mode_ = mode;
    UpdateControls();
    update();
}

void CMakeScreenSaverDlg::OnOK() {
    if (IsMaking()) {
        return;
    }
    ApplyAndUpdate();
    if (name_.empty()) {
        Prompt({PromptKind::Error, kSaverNoName});
        return;
    }
    // Runs as the last step of either mode. A refused overwrite, a failed export or a failed
    // registration never gets here, so the dialog stays open for another try.
    const auto finish = [this] {
        WritePathKeys();
        AppProfile().SetString("ScreenSaver", "Name", name_);
        Close(IDOK);
    };
    if (mode_ == 0) {
        Install(finish);
    } else {
        MakeInstaller(finish);
    }
}

void CMakeScreenSaverDlg::Install(std::function<void()> installed) {
    // Checked before the export, so that the user does not wait for a package that cannot be
    // installed.
    if (!IsXScreenSaverInstalled()) {
        Prompt({PromptKind::Error, kSaverNoXScreenSaver});
        return;
    }
    // The path is chosen once and captured, so the file that is made is the one registered. The
    // name is read when the callback runs, and stays the same until then because its field is
    // disabled while busy.
    const std::string path = NextScreenSaverPath();
    Make(kScreenSaverPackageKind, path, [this, path, installed = std::move(installed)] {
        if (!RegisterScreenSaver(name_, path)) {
            Prompt({PromptKind::Error, "Failed to install the screen saver into xscreensaver!"});
            return;
        }
        std::string done = "The screen saver \"" + name_ + "\" is installed and chosen in xscreensaver.";
        // This is no failure: the saver is registered, so the message just gains a hint and the
        // dialog still closes.
        if (!IsXScreenSaverRunning()) {
            done += "\n\nxscreensaver is not running: it shows the screen saver once it is started "
                    "(at your next login, or with \"xscreensaver --no-splash\").";
        }
        Prompt({PromptKind::Information, done});
        installed();
    });
}

void CMakeScreenSaverDlg::MakeInstaller(std::function<void()> made) {
    const std::string finalPath = SelfRunningPath(GetOutputPath());
    // A No returns without calling `made`, which leaves the dialog open with its path unchanged.
    if (!ConfirmOverwrite(finalPath)) {
        return;
    }
    Make(kScreenSaverPackageKind, finalPath, [finalPath, made = std::move(made)] {
        // The answer decides only whether the folder opens; `made` follows either way and closes
        // the dialog.
        if (Prompt({PromptKind::Question,
                    "Finish creating executable file.\nDo you want to open the folder now?",
                    PromptButtons::YesNo}) == PromptAnswer::Yes) {
            ShellOpen(GetFolderPath(finalPath));
        }
        made();
    });
}

void CMakeScreenSaverDlg::OnCancel() {
    // While a package is being made, the base only stops the export and the dialog stays open, so
    // the name is stored just when the dialog is about to close.
    if (!IsMaking()) {
        Apply();
        AppProfile().SetString("ScreenSaver", "Name", name_);
    }
    CSelfRunningShowDlg::OnCancel();
}

void CMakeScreenSaverDlg::OnEraseBkgnd(CDC& dc) {
    CAppDialog::OnEraseBkgnd(dc);
    if (mode_ == 1) {
        DrawEditFrames(dc, *this, kSaverAllEdits);
    } else {
        DrawEditFrames(dc, *this, kSaverNameEdits);
    }
}

}  // namespace tarveny
