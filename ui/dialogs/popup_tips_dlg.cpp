#include "ui/dialogs/popup_tips_dlg.h"

#include "platform/profile.h"
#include "ui/controls/bitmap_view.h"
#include "ui/controls/hover_button.h"
#include "ui/controls/link_label.h"
#include "ui/controls/picture_check.h"
#include "ui/controls/theme.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {
constexpr int32_t kTipTemplate = 650;
constexpr int32_t kPictureId = 1770;
constexpr int32_t kCheckBoxId = 1769;
constexpr int32_t kCheckLabelId = 1771;
constexpr int32_t kCommonSkin = 169;
constexpr const char* kTipsSection = "PopupTips";
}  // namespace

CPopupTipsDlg::CPopupTipsDlg(QWidget* parent, const std::string& profileKey, int32_t pictureId)
    : CAppDialog(kTipTemplate, parent), key_(profileKey), pictureId_(pictureId) {
    SetCaption("Tips");
}

bool CPopupTipsDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    SetSkinBitmap(kCommonSkin);
    SetSkinHitTesting(true);
    Attach(kPictureId, new CBitmapView(pictureId_));
    auto* label = Attach(kCheckLabelId, new CLinkLabel);
    label->SetText(GetDlgItemText(kCheckLabelId).empty() ? "Do not show up again next time"
                                                         : GetDlgItemText(kCheckLabelId));
    ApplyLabelStyle(*label, 8);
    auto* close = Attach(IDOK, new CHoverButton);
    close->LoadBitmap(189);
    close->SetToolTipText("Close");
    check_ = Attach(kCheckBoxId, new CPictureCheck(-1));
    checked_ = AppProfile().GetInt(kTipsSection, key_, 0) == 1;
    UpdateControls();
    close->setFocus();
    return true;
}

void CPopupTipsDlg::UpdateControls() {
    if (check_ != nullptr) {
        check_->SetCheck(checked_);
    }
    CAppDialog::UpdateControls();
}

void CPopupTipsDlg::OnCommand(int32_t id, int32_t code) {
    if (code == STN_CLICKED && (id == kCheckBoxId || id == kCheckLabelId)) {
        checked_ = !checked_;
        AppProfile().SetInt(kTipsSection, key_, checked_ ? 1 : 0);
        UpdateControls();
        return;
    }
    CAppDialog::OnCommand(id, code);
}

}  // namespace tarveny
