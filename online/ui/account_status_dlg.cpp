/*
 * Tells the user that the account is disabled, expired or out of quota, and offers to continue,
 * sign in as a different user or cancel. OnInitDialog picks the text from the expiry flag and the
 * credits; when there is none, it closes the dialog at once with ContinueSending. The button
 * handlers set outcome_ before they end the dialog. The automatic sign-in choice lives in
 * autoSignIn_, loaded at the start and saved by the destructor.
 */
#include "online/ui/account_status_dlg.h"

#include "online/account_reply.h"
#include "online/stored_account.h"
#include "online/ui/account_dialog_look.h"
#include "platform/profile.h"
#include "ui/controls/bitmap_view.h"
#include "ui/controls/picture_check.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr int32_t kStatusTemplate = 257;
constexpr int32_t kStatusContinueButton = 1181;
constexpr int32_t kStatusOtherUserButton = 1256;
constexpr int32_t kStatusAutoCheck = 1257;
constexpr int32_t kStatusText = 1258;
constexpr int32_t kStatusUserName = 1259;
constexpr int32_t kStatusFrames[] = {1282};
constexpr int32_t kStatusLabelStyle = 3;
constexpr HoverButtonLook kStatusButtonLooks[] = {
    {kStatusContinueButton, 431, "Continue"},
    {kStatusOtherUserButton, 266, "Sign in as different user"},
    {IDCANCEL, 260, "Cancel"}};

std::string DisabledAccountStatusText() {
    return std::string("Your ") + kOnlineServiceName + " account is disabled. Please contact " +
           OnlineSupportAddress() + ".";
}

}  // namespace

CAccountStatusDlg::CAccountStatusDlg(QWidget* parent, bool expired, int32_t credits)
    : CAppDialog(kStatusTemplate, parent, kAccountDialogBackground),
      expired_(expired),
      credits_(credits) {
    SetCaption("Validating your username");
}

// Saves the choice however the dialog ended, cancelling included.
CAccountStatusDlg::~CAccountStatusDlg() {
    AppProfile().SetInt(kAccountSection, "AutoLogin", autoSignIn_ ? 1 : 0);
}

// The order decides which text wins: a disabled account is marked by a special credits value and
// comes first, then expiry, then quota. An expired account that has also used up its credits gets
// the expiry text. An empty result means that there is nothing to tell.
std::string CAccountStatusDlg::ChooseStatusText() const {
    if (credits_ == AccountReply::kDisabledCredits) {
        return DisabledAccountStatusText();
    }
    if (expired_) {
        return "Your account has expired. Please contact " + OnlineSupportAddress() +
               " to renew your account.";
    }
    if (credits_ <= 0) {
        return "You are running out of quota for this month. Please contact " + OnlineSupportAddress() +
               ".";
    }
    return {};
}

bool CAccountStatusDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    autoSignIn_ = AppProfile().GetInt(kAccountSection, "AutoLogin", 0) != 0;
    const std::string status = ChooseStatusText();
    // An account in order needs no window: the dialog ends before its skin and controls are set
    // up, with the outcome already set for the caller.
    if (status.empty()) {
        outcome_ = AccountStatusOutcome::ContinueSending;
        EndDialog(IDOK);
        return true;
    }
    UseCommonSkin();
    SetDlgItemText(kStatusUserName, LoadStoredAccount().userName);
    SetDlgItemText(kStatusText, status);
    for (const int32_t id : {1418, kStatusUserName, kStatusText, kAutoSignInLabelId}) {
        AttachLabel(id, kStatusLabelStyle);
    }
    autoSignInCheck_ = Attach(kStatusAutoCheck, new CPictureCheck(-1));
    Attach(kAccountBusyPictureId, new CBitmapView(kAccountBusyBitmap));
    AttachHoverButtons(kStatusButtonLooks);
    SetDlgItemText(kStatusContinueButton, "Continue");
    SetDlgItemText(kStatusOtherUserButton, "Sign in as different user");
    UpdateControls();
    return true;
}

std::string CAccountStatusDlg::GetStatusText() const { return GetDlgItemText(kStatusText); }

void CAccountStatusDlg::OnCommand(int32_t id, int32_t code) {
    // A click on the label counts as one on the box. The flag changes first, and UpdateControls
    // then copies it to the picture.
    if (code == STN_CLICKED && (id == kStatusAutoCheck || id == kAutoSignInLabelId)) {
        autoSignIn_ = !autoSignIn_;
        UpdateControls();
        return;
    }
    if (code == BN_CLICKED && id == kStatusContinueButton) {
        // IDOK does not tell the outcomes apart: for an expired account this ends with IDOK too,
        // but as Cancelled.
        outcome_ = expired_ ? AccountStatusOutcome::Cancelled
                            : AccountStatusOutcome::ContinueSending;
        EndDialog(IDOK);
        return;
    }
    if (code == BN_CLICKED && id == kStatusOtherUserButton) {
        outcome_ = AccountStatusOutcome::SignInAsOther;
        EndDialog(IDOK);
        return;
    }
    CAppDialog::OnCommand(id, code);
}

void CAccountStatusDlg::UpdateControls() {
    EnableDlgItem(kStatusContinueButton, !expired_ && credits_ > 0);
    ShowDlgItem(kAccountBusyPictureId, false);
    if (autoSignInCheck_ != nullptr) {
        autoSignInCheck_->SetCheck(autoSignIn_);
    }
    CAppDialog::UpdateControls();
}

void CAccountStatusDlg::OnEraseBkgnd(CDC& dc) {
    CAppDialog::OnEraseBkgnd(dc);
    PaintAccountDialogBody(dc, *this);
    // Painted after the body, which would otherwise cover the boxes; the margin is 5 and the
    // corner diameter 20.
    DrawWhiteBoxes(dc, *this, kStatusFrames, 5, 20);
}

}  // namespace tarveny
