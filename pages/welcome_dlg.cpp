/*
 * Runs the welcome box with its movie, tutorial button and "do not show again" check. The choice
 * lives in doNotShowAgain_; a click flips it and UpdateControls redraws the picture from it. The
 * caller reads it after the box has closed.
 */
#include "pages/welcome_dlg.h"

#include "core/files/program_folders.h"
#include "flash/widget/shockwave_flash.h"
#include "platform/shell.h"
#include "ui/controls/link_label.h"
#include "ui/controls/picture_check.h"
#include "ui/controls/theme.h"
#include "ui/dialogs/common_resources.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {
constexpr int32_t kWelcomeTemplate = 653;
constexpr int32_t kMovieId = 1773;
constexpr int32_t kCheckId = 1945;
constexpr int32_t kCheckLabelId = 1946;
constexpr int32_t kTutorialId = 1772;
constexpr int32_t kTutorialBitmap = 722;
constexpr int32_t kTutorialHelpContext = 1;
}  // namespace

CWelcomeDlg::CWelcomeDlg(QWidget* parent) : CAppDialog(kWelcomeTemplate, parent) {
    SetCaption("Welcome to Tarveny");
}

bool CWelcomeDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    UseCommonSkin();
    AttachHoverButton({IDOK, kCloseButtonBitmap, "Close"});
    AttachHoverButton({kTutorialId, kTutorialBitmap, "View tutorial"});
    // Read before the CLinkLabel is attached under this id, then given to the new label.
    const std::string checkText = GetDlgItemText(kCheckLabelId);
    auto* label = Attach(kCheckLabelId, new CLinkLabel);
    label->SetText(checkText);
    ApplyLabelStyle(*label, 3);
    check_ = Attach(kCheckId, new CPictureCheck(-1));
    auto* movie = Attach(kMovieId, new CShockwaveFlash);
    movie->put_Movie(QString::fromStdString(GetCDToolsFolder() + "/startup.swf"));
    UpdateControls();
    return true;
}

void CWelcomeDlg::UpdateControls() {
    // Null until OnInitDialog has attached the check.
    if (check_ != nullptr) {
        check_->SetCheck(doNotShowAgain_);
    }
    CAppDialog::UpdateControls();
}

void CWelcomeDlg::OnCommand(int32_t id, int32_t code) {
    if (code == STN_CLICKED && (id == kCheckId || id == kCheckLabelId)) {
        doNotShowAgain_ = !doNotShowAgain_;
        UpdateControls();
        return;
    }
    if (code == BN_CLICKED && id == kTutorialId) {
        // The tutorial closes the box with IDOK before opening the help page, so the result alone
        // does not tell the caller that the tutorial was chosen.
        EndDialog(IDOK);
        ShellOpen(HelpPageAddress(kTutorialHelpContext));
        return;
    }
    CAppDialog::OnCommand(id, code);
}

void CWelcomeDlg::OnEraseBkgnd(CDC& dc) {
    CAppDialog::OnEraseBkgnd(dc);
    if (const QWidget* movie = GetDlgItem(kMovieId)) {
        // The panel reaches 10 pixels beyond the movie on each side. The + 1 below turns QRect's
        // last inside pixel into an outer edge: a movie at x 20, 100 wide, gives 10 to 129, passed
        // as 10 and 130.
        const QRect area = movie->geometry().adjusted(-10, -10, 10, 10);
        DrawRoundBox(dc, {area.left(), area.top(), area.right() + 1, area.bottom() + 1}, 0,
                     art::kPanelFill, false);
    }
}

}  // namespace tarveny
