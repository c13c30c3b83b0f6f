#include "online/ui/sign_in_dlg.h"

#include <QWidget>

#include "online/stored_account.h"
#include "online/ui/account_dialog_look.h"
#include "platform/profile.h"
#include "ui/controls/bitmap_view.h"
#include "ui/controls/picture_check.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/mfc/qt_fonts.h"
#include "ui/mfc/reentry_guard.h"
#include "ui/controls/theme.h"

namespace tarveny {
namespace {

constexpr int32_t kSignInTemplate = 256;
constexpr int32_t kSignInUserEdit = 1249;
constexpr int32_t kSignInPasswordEdit = 1250;
constexpr int32_t kSignInForgotButton = 1251;
constexpr int32_t kSignInAutoCheck = 1252;
constexpr int32_t kSignInButton = 1253;
constexpr int32_t kSignUpButton = 1328;
constexpr int32_t kSignInExplanation = 1420;
constexpr int32_t kSignInFrame = 1329;
constexpr int32_t kSignInEdits[] = {kSignInUserEdit, kSignInPasswordEdit};
constexpr int32_t kSignInFrames[] = {kSignInFrame};
constexpr int32_t kSignInBusyControls[] = {kSignInButton, kSignUpButton, kSignInForgotButton,
                                           kSignInUserEdit, kSignInPasswordEdit};
constexpr int32_t kSignInLabelStyle = 3;
constexpr HoverButtonLook kSignInButtonLooks[] = {
    {kSignInButton, 265, "Sign in"},
    {kSignUpButton, 282, "Sign up"},
    {kSignInForgotButton, 262, "Send my password to my email address"},
    {IDCANCEL, 260, "Cancel"}};

}  // namespace

CSignInDlg::CSignInDlg(QWidget* parent, ServerConfigSource& config, InternetSessionOptions options)
    : CAppDialog(kSignInTemplate, parent, kAccountDialogBackground),
      flow_(config, std::move(options)) {
    SetCaption(std::string("Sign in to ") + kOnlineServiceName);
}

CSignInDlg::~CSignInDlg() { flow_.Cancel(); }

bool CSignInDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    UseCommonSkin();
    for (const int32_t id : kSignInEdits) {
        GetDlgItem(id)->setFont(ToQFont(SmallFont()));
    }
    const StoredAccount account = LoadStoredAccount();
    SetDlgItemText(kSignInUserEdit, account.userName);
    SetDlgItemText(kSignInPasswordEdit, account.password);
    autoSignIn_ = AppProfile().GetInt(kAccountSection, "AutoLogin", 1) != 0;
    SetDlgItemText(kSignInExplanation,
                   std::string("To continue you need an ") + kOnlineServiceName +
                       " account. If you already have one, please type in your username and "
                       "password and sign in otherwise create it for free by clicking Sign Up "
                       "button");
    for (const int32_t id : {kSignInExplanation, 1418, 1419, kAutoSignInLabelId}) {
        AttachLabel(id, kSignInLabelStyle);
    }
    autoSignInCheck_ = Attach(kSignInAutoCheck, new CPictureCheck(-1));
    Attach(kAccountBusyPictureId, new CBitmapView(kAccountBusyBitmap));
    AttachHoverButtons(kSignInButtonLooks);
    SetDlgItemText(kSignInForgotButton, "Send my password to my email address");
    UpdateControls();
    GetDlgItem(account.userName.empty() ? kSignInUserEdit : kSignInPasswordEdit)->setFocus();
    return true;
}

void CSignInDlg::OnCommand(int32_t id, int32_t code) {
    const bool busy = flow_.IsBusy();
    if (code == STN_CLICKED &&
        (id == kSignInAutoCheck || (id == kAutoSignInLabelId && !busy))) {
        autoSignIn_ = !autoSignIn_;
        UpdateControls();
        return;
    }
    if (code == BN_CLICKED && !busy) {
        switch (id) {
            case kSignInButton:
                Begin(flow_.StartSignIn(GetDlgItemText(kSignInUserEdit),
                                        GetDlgItemText(kSignInPasswordEdit), autoSignIn_));
                return;
            case kSignInForgotButton:
                Begin(flow_.StartPasswordRequest(GetDlgItemText(kSignInUserEdit)));
                return;
            case kSignUpButton:
                outcome_ = SignInOutcome::SignUp;
                EndDialog(IDOK);
                return;
            default:
                break;
        }
    }
    CAppDialog::OnCommand(id, code);
}

void CSignInDlg::Begin(bool started) {
    if (started) {
        SetTimer(kTimerId, kAccountTimerMilliseconds);
    }
    UpdateControls();
}

void CSignInDlg::OnTimer(int32_t id) {
    if (id != kTimerId) {
        return;
    }
    const ReentryGuard guard(inTimer_);
    if (!guard.Entered()) {
        return;
    }
    const SignInFlow::Step step = flow_.Tick();
    if (step != SignInFlow::Step::Working) {
        KillTimer(kTimerId);
    }
    if (step == SignInFlow::Step::SignedIn) {
        outcome_ = SignInOutcome::SignedIn;
        EndDialog(IDOK);
        return;
    }
    UpdateControls();
}

void CSignInDlg::OnCancel() {
    KillTimer(kTimerId);
    flow_.Cancel();
    CAppDialog::OnCancel();
}

void CSignInDlg::UpdateControls() {
    const bool busy = flow_.IsBusy();
    for (const int32_t id : kSignInBusyControls) {
        EnableDlgItem(id, !busy);
    }
    ShowDlgItem(kAccountBusyPictureId, busy && IsBusyPictureShown(refreshCount_));
    ++refreshCount_;
    if (autoSignInCheck_ != nullptr) {
        autoSignInCheck_->SetCheck(autoSignIn_);
    }
    CAppDialog::UpdateControls();
}

void CSignInDlg::OnEraseBkgnd(CDC& dc) {
    CAppDialog::OnEraseBkgnd(dc);
    PaintAccountDialogBody(dc, *this);
    DrawWhiteBoxes(dc, *this, kSignInFrames, 5, 20);
    DrawWhiteBoxes(dc, *this, kSignInEdits, 2, 8);
}

}  // namespace tarveny
