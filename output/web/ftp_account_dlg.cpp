/*
 * Lets the user edit the FTP settings on working copies and takes them over on OK. The caller's
 * values wait in the members; OnInitDialog copies them into the edits and into passiveShown_, a
 * click flips passiveShown_, and OnOK copies everything back.
 */
#include "output/web/ftp_account_dlg.h"

#include <QWidget>

#include "ui/controls/link_label.h"
#include "ui/controls/picture_check.h"
#include "ui/controls/theme.h"
#include "ui/dialogs/edit_frames.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/mfc/qt_fonts.h"

namespace tarveny {
namespace {

constexpr int32_t kFtpAccountTemplate = 392;
constexpr int32_t kFtpSiteEdit = 1667;
constexpr int32_t kFtpUserEdit = 1668;
constexpr int32_t kFtpPasswordEdit = 1669;
constexpr int32_t kFtpFolderEdit = 1670;
constexpr int32_t kFtpAccountPassiveCheck = 1841;
constexpr int32_t kFtpAccountPassiveLabel = 1842;
// These edits get both the small font and a drawn frame.
constexpr int32_t kFtpAccountEdits[] = {kFtpSiteEdit, kFtpUserEdit, kFtpPasswordEdit,
                                        kFtpFolderEdit};
constexpr int32_t kFtpAccountLabels[] = {1663, 1664, 1665, 1666, kFtpAccountPassiveLabel};
constexpr uint32_t kFtpAccountBackground = 0xFFFFFE;
constexpr int32_t kFtpAccountLabelStyle = 3;

}  // namespace

CFtpAccountDlg::CFtpAccountDlg(QWidget* parent)
    : CAppDialog(kFtpAccountTemplate, parent, kFtpAccountBackground) {
    SetCaption("FTP account settings");
}

bool CFtpAccountDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    UseCommonSkin();
    for (const int32_t id : kFtpAccountEdits) {
        GetDlgItem(id)->setFont(ToQFont(SmallFont()));
    }
    for (const int32_t id : kFtpAccountLabels) {
        // Read before Attach puts the new label in place, so that the template's text can be
        // carried over.
        const std::string text = GetDlgItemText(id);
        auto* label = Attach(id, new CLinkLabel);
        label->SetText(text);
        ApplyLabelStyle(*label, kFtpAccountLabelStyle);
    }
    passiveCheck_ = Attach(kFtpAccountPassiveCheck, new CPictureCheck(-1));
    AttachHoverButton({IDOK, 261, "OK"});
    AttachHoverButton({IDCANCEL, 260, "Cancel"});
    SetDlgItemText(kFtpSiteEdit, site_);
    SetDlgItemText(kFtpUserEdit, user_);
    SetDlgItemText(kFtpPasswordEdit, password_);
    SetDlgItemText(kFtpFolderEdit, folder_);
    // Each run starts from the caller's value, so a flip dropped by Cancel does not come back.
    passiveShown_ = passive_;
    UpdateControls();
    GetDlgItem(kFtpSiteEdit)->setFocus();
    return true;
}

void CFtpAccountDlg::UpdateControls() {
    // The check is null until OnInitDialog has attached it.
    if (passiveCheck_ != nullptr) {
        passiveCheck_->SetCheck(passiveShown_);
    }
    CAppDialog::UpdateControls();
}

void CFtpAccountDlg::OnCommand(int32_t id, int32_t code) {
    // The label works like the check itself, which gives a larger target to click.
    if (code == STN_CLICKED && (id == kFtpAccountPassiveCheck || id == kFtpAccountPassiveLabel)) {
        passiveShown_ = !passiveShown_;
        UpdateControls();
        return;
    }
    CAppDialog::OnCommand(id, code);
}

void CFtpAccountDlg::OnOK() {
    // The texts are taken as they stand, and an empty edit gives an empty value.
    site_ = GetDlgItemText(kFtpSiteEdit);
    user_ = GetDlgItemText(kFtpUserEdit);
    password_ = GetDlgItemText(kFtpPasswordEdit);
    folder_ = GetDlgItemText(kFtpFolderEdit);
    passive_ = passiveShown_;
    // Called last, so that the members already hold the new values when the base class finishes
    // the dialog.
    CAppDialog::OnOK();
}

void CFtpAccountDlg::OnEraseBkgnd(CDC& dc) {
    CAppDialog::OnEraseBkgnd(dc);
    // The frames go on top of the background, so the base class must erase first.
    DrawEditFrames(dc, *this, kFtpAccountEdits);
}

}  // namespace tarveny
