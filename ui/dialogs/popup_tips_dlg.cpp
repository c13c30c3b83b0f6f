/*
 * Shows a tip picture with a check box that remembers whether the user wants the tip again. The
 * member checked_ holds the state: it is read from the profile at initialisation, flipped and
 * saved by OnCommand, and copied to the check box by UpdateControls. Tips that share a profile key
 * share one state.
 */
#include "ui/dialogs/popup_tips_dlg.h"

#include "platform/profile.h"
#include "ui/controls/bitmap_view.h"
#include "ui/controls/hover_button.h"
#include "ui/controls/link_label.h"
#include "ui/controls/picture_check.h"
#include "ui/controls/theme.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/dialogs/common_resources.h"

namespace tarveny {
namespace {
constexpr int32_t kTipTemplate = 650;
constexpr int32_t kPictureId = 1770;
constexpr int32_t kTipCheckBoxId = 1769;
constexpr int32_t kTipCheckLabelId = 1771;
constexpr const char* kTipsSection = "PopupTips";
}  // namespace

CPopupTipsDlg::CPopupTipsDlg(QWidget* parent, const std::string& profileKey, int32_t pictureId)
    : CAppDialog(kTipTemplate, parent), key_(profileKey), pictureId_(pictureId) {
    SetCaption("Tips");
}

bool CPopupTipsDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    SetSkinBitmap(kCommonSkinBitmap);
    SetSkinHitTesting(true);
    Attach(kPictureId, new CBitmapView(pictureId_));
    auto* label = Attach(kTipCheckLabelId, new CLinkLabel);
    // The fallback wording is used only when the control has no text of its own.
    label->SetText(GetDlgItemText(kTipCheckLabelId).empty() ? "Do not show up again next time"
                                                         : GetDlgItemText(kTipCheckLabelId));
    ApplyLabelStyle(*label, 8);
    auto* close = Attach(IDOK, new CHoverButton);
    close->LoadBitmap(189);
    close->SetToolTipText("Close");
    check_ = Attach(kTipCheckBoxId, new CPictureCheck(-1));
    // Only a stored 1 counts as ticked; a missing entry reads as 0. Until this line has run,
    // IsChecked answers false.
    checked_ = AppProfile().GetInt(kTipsSection, key_, 0) == 1;
    UpdateControls();
    close->setFocus();
    return true;
}

void CPopupTipsDlg::UpdateControls() {
    // The check box does not exist until OnInitDialog has attached it.
    if (check_ != nullptr) {
        check_->SetCheck(checked_);
    }
    CAppDialog::UpdateControls();
}

void CPopupTipsDlg::OnCommand(int32_t id, int32_t code) {
    // A click on the label counts as a click on the box.
    if (code == STN_CLICKED && (id == kTipCheckBoxId || id == kTipCheckLabelId)) {
        checked_ = !checked_;
        AppProfile().SetInt(kTipsSection, key_, checked_ ? 1 : 0);
        UpdateControls();
        return;
    }
    CAppDialog::OnCommand(id, code);
}

}  // namespace tarveny
