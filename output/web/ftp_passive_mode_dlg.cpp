/*
 * Shows one check for the passive mode and works on a copy of the caller's value. OnInitDialog
 * copies passive_ into passiveShown_, clicks flip the copy, and OnOK writes it back.
 */
#include "output/web/ftp_passive_mode_dlg.h"

#include "ui/controls/link_label.h"
#include "ui/controls/picture_check.h"
#include "ui/controls/theme.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr int32_t kFtpPassiveModeTemplate = 678;
constexpr int32_t kFtpPassiveModeCheck = 1855;
constexpr int32_t kFtpPassiveModeLabel = 1856;
constexpr uint32_t kFtpPassiveModeBackground = 0xFFFFFE;

}  // namespace

CFtpPassiveModeDlg::CFtpPassiveModeDlg(QWidget* parent)
    : CAppDialog(kFtpPassiveModeTemplate, parent, kFtpPassiveModeBackground) {
    SetCaption("Tarveny FTP settings");
}

bool CFtpPassiveModeDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    UseCommonSkin();
    // The template's text is saved first and given to the label that Attach puts in place.
    const std::string text = GetDlgItemText(kFtpPassiveModeLabel);
    auto* label = Attach(kFtpPassiveModeLabel, new CLinkLabel);
    label->SetText(text);
    ApplyLabelStyle(*label, 3);
    passiveCheck_ = Attach(kFtpPassiveModeCheck, new CPictureCheck(-1));
    AttachHoverButton({IDOK, 261, "OK"});
    AttachHoverButton({IDCANCEL, 260, "Cancel"});
    // Starting from passive_ each time drops a flip that an earlier Cancel left in the copy.
    passiveShown_ = passive_;
    UpdateControls();
    return true;
}

void CFtpPassiveModeDlg::UpdateControls() {
    // Null until OnInitDialog attaches the check.
    if (passiveCheck_ != nullptr) {
        passiveCheck_->SetCheck(passiveShown_);
    }
    CAppDialog::UpdateControls();
}

void CFtpPassiveModeDlg::OnCommand(int32_t id, int32_t code) {
    // A click on the label counts as one on the check.
    if (code == STN_CLICKED && (id == kFtpPassiveModeCheck || id == kFtpPassiveModeLabel)) {
        passiveShown_ = !passiveShown_;
        UpdateControls();
        return;
    }
    CAppDialog::OnCommand(id, code);
}

void CFtpPassiveModeDlg::OnOK() {
    // Stored before the base class ends the run, so the caller can read it afterwards.
    passive_ = passiveShown_;
    CAppDialog::OnOK();
}

}  // namespace tarveny
