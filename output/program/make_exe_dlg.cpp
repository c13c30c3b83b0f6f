/*
 * Runs the dialog that turns the open show into a program file. Setup adds labels and the play
 * mode check to what the shared base prepares, and a timer then offers a compression tip. The play
 * mode itself lives in the base's settings record, and the check is redrawn from it on update. OK
 * settles the path, asks before overwriting and hands the work to the base, whose success callback
 * offers the folder and closes the dialog.
 */
#include "output/program/make_exe_dlg.h"

#include "core/files/path_names.h"
#include "core/package/package_format.h"
#include "platform/prompt_service.h"
#include "platform/shell.h"
#include "ui/controls/picture_check.h"
#include "ui/dialogs/do_not_warn.h"
#include "ui/dialogs/edit_frames.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/mfc/qt_fonts.h"

namespace tarveny {
namespace {

constexpr int32_t kExePathEdit = 1936;
constexpr int32_t kExePlayModeCheck = 1987;
constexpr int32_t kExePlayModeLabel = 1989;
constexpr int32_t kExeLabels[] = {1934, 1989, 1641, 1671, 1977};
constexpr int32_t kExeEdits[] = {kExePathEdit};

constexpr SelfRunningDialogKind kMakeExeKind = {
    CMakeExeDlg::kTemplateId, 18, "Making an executable", "Exe", "CompressShowMakeEXE",
    "MakeExeReg", kExePathEdit, 1935, 1991};

constexpr const char* kExeCompressionTip =
    "In order to reduce the size of your executable file, by default Tarveny will compress "
    "your show photos and compress your MP3 music\n\nTo modify this behavior, close this "
    "dialog and click settings button.";

}  // namespace

CMakeExeDlg::CMakeExeDlg(QWidget* parent) : CSelfRunningShowDlg(parent, kMakeExeKind) {}

bool CMakeExeDlg::OnInitDialog() {
    CSelfRunningShowDlg::OnInitDialog();
    for (const int32_t id : kExeLabels) {
        AttachLabel(id, 3);
    }
    GetDlgItem(kExePathEdit)->setFont(ToQFont(SmallFont()));
    playModeCheck_ = Attach(kExePlayModeCheck, new CPictureCheck(-1));
    SetTimer(kTipTimer, 100);
    UpdateControls();
    return true;
}

void CMakeExeDlg::UpdateControls() {
    UpdateSharedControls(true);
    EnableDlgItem(kHereButtonId, !IsBusy());
    // The check is null until setup attaches it, so an earlier update passes it by.
    if (playModeCheck_ != nullptr) {
        playModeCheck_->SetCheck(GetSettings().GetPlayMode() == 1);
    }
    CAppDialog::UpdateControls();
}

void CMakeExeDlg::OnCommand(int32_t id, int32_t code) {
    if (code == STN_CLICKED && (id == kExePlayModeCheck || id == kExePlayModeLabel)) {
        OnTogglePlayMode();
        return;
    }
    CSelfRunningShowDlg::OnCommand(id, code);
}

void CMakeExeDlg::OnTimer(int32_t id) {
    if (id != kTipTimer) {
        CAppDialog::OnTimer(id);
        return;
    }
    // Stopped before the notice, so the tip is offered once per dialog and not every 100 ms.
    KillTimer(kTipTimer);
    ShowDoNotWarnNotice(this, "MakeEXE", "Tips", kExeCompressionTip);
}

void CMakeExeDlg::OnTogglePlayMode() {
    // 0 becomes 1 and any other value becomes 0. The check is ticked for 1 alone, so the update
    // that follows shows the new state.
    GetSettings().SetPlayMode(GetSettings().GetPlayMode() == 0 ? 1 : 0);
    UpdateControls();
}

void CMakeExeDlg::OnOK() {
    if (IsMaking()) {
        return;
    }
    ApplyAndUpdate();
    WritePathKeys();
    // The extension is settled before the overwrite question, so that it asks about the file
    // really written: "show.exe" is checked and made as "show.run". The path keys are already
    // stored by then and stay so after a No.
    const std::string finalPath = SelfRunningPath(GetOutputPath());
    if (!ConfirmOverwrite(finalPath)) {
        return;
    }
    Make(kProgramPackageKind, finalPath, [this, finalPath] {
        if (Prompt({PromptKind::Question,
                    "Finish creating executable file.\nDo you want to open the folder now?",
                    PromptButtons::YesNo}) == PromptAnswer::Yes) {
            ShellOpen(GetFolderPath(finalPath));
        }
        Close(IDOK);
    });
}

void CMakeExeDlg::OnEraseBkgnd(CDC& dc) {
    CAppDialog::OnEraseBkgnd(dc);
    DrawEditFrames(dc, *this, kExeEdits);
}

}  // namespace tarveny
