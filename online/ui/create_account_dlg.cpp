/*
 * Collects the fields of a new online account and runs the creation flow from a timer, so the
 * dialog never blocks on the network. OK clamps the year, hands the typed texts to the flow and
 * starts the timer if the flow accepts them; each tick then advances the flow once until it stops
 * working. A created account closes the dialog with IDOK, while any other end leaves it open for
 * another try. The busy state is asked of the flow alone, and the controls are refreshed from it
 * after each change.
 */
#include "online/ui/create_account_dlg.h"

#include <QWidget>

#include <charconv>
#include <limits>

#include "online/account_validation.h"
#include "online/ui/account_dialog_look.h"
#include "ui/controls/bitmap_view.h"
#include "ui/controls/theme.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/mfc/qt_fonts.h"
#include "ui/mfc/reentry_guard.h"

namespace tarveny {
namespace {

constexpr int32_t kCreateTemplate = 259;
constexpr int32_t kCreateUserEdit = 1262;
constexpr int32_t kCreatePasswordEdit = 1263;
constexpr int32_t kCreateConfirmEdit = 1264;
constexpr int32_t kCreateEmailEdit = 1266;
constexpr int32_t kCreateYearEdit = 1505;
constexpr int32_t kCreateEdits[] = {kCreateUserEdit, kCreatePasswordEdit, kCreateConfirmEdit,
                                    kCreateEmailEdit, kCreateYearEdit};
constexpr int32_t kCreateOuterFrames[] = {1289};
constexpr int32_t kCreateInnerFrames[] = {1288};
constexpr int32_t kCreateLabels[] = {1287, 1418, 1419, 1422, 1423, 1504};
constexpr int32_t kCreateLabelStyle = 3;
constexpr HoverButtonLook kCreateButtonLooks[] = {{IDOK, 261, "OK"}, {IDCANCEL, 260, "Cancel"}};

// The year as typed; 0 for a text that is not a number, so that it becomes 1.
int64_t ParseYear(const std::string& text) {
    int64_t year = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), year);
    // A number too large for 64 bits leaves year at 0, so it is pinned to the end its sign points
    // to: twenty nines become the largest value, which the clamp in Apply turns into 2100 rather
    // than 1.
    if (error == std::errc::result_out_of_range) {
        return text.starts_with('-') ? std::numeric_limits<int64_t>::min()
                                    : std::numeric_limits<int64_t>::max();
    }
    return error == std::errc() ? year : 0;
}

}  // namespace

CCreateAccountDlg::CCreateAccountDlg(QWidget* parent, ServerConfigSource& config,
                                     InternetSessionOptions options)
    : CAppDialog(kCreateTemplate, parent, kAccountDialogBackground),
      flow_(config, std::move(options)) {
    SetCaption(std::string("Creating ") + kOnlineServiceName + " account");
}

// The flow may still be at work when the dialog goes away by a route other than Cancel.
CCreateAccountDlg::~CCreateAccountDlg() { flow_.Cancel(); }

bool CCreateAccountDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    UseCommonSkin();
    for (const int32_t id : kCreateEdits) {
        GetDlgItem(id)->setFont(ToQFont(SmallFont()));
    }
    for (const int32_t id : kCreateLabels) {
        AttachLabel(id, kCreateLabelStyle);
    }
    Attach(kAccountBusyPictureId, new CBitmapView(kAccountBusyBitmap));
    AttachHoverButtons(kCreateButtonLooks);
    SetDlgItemText(kCreateYearEdit, std::to_string(yearBorn_));
    UpdateControls();
    GetDlgItem(kCreateUserEdit)->setFocus();
    return true;
}

void CCreateAccountDlg::Apply() {
    yearBorn_ = ClampYearBorn(ParseYear(GetDlgItemText(kCreateYearEdit)));
    CAppDialog::Apply();
}

void CCreateAccountDlg::OnOK() {
    if (flow_.IsBusy()) {
        return;
    }
    Apply();
    // The clamped year goes back into its edit, so the user sees what is sent: 3000 typed shows as
    // 2100.
    SetDlgItemText(kCreateYearEdit, std::to_string(yearBorn_));
    const NewAccount account{GetDlgItemText(kCreateUserEdit), GetDlgItemText(kCreatePasswordEdit),
                             GetDlgItemText(kCreateConfirmEdit), GetDlgItemText(kCreateEmailEdit),
                             yearBorn_};
    // A refused start sets no timer, since no tick would have work to move.
    if (flow_.Start(account)) {
        SetTimer(kTimerId, kAccountTimerMilliseconds);
    }
    UpdateControls();
}

void CCreateAccountDlg::OnCancel() {
    KillTimer(kTimerId);
    flow_.Cancel();
    CAppDialog::OnCancel();
}

void CCreateAccountDlg::OnTimer(int32_t id) {
    if (id != kTimerId) {
        return;
    }
    const ReentryGuard guard(inTimer_);
    // A tick that arrives while an earlier one is still inside Tick is dropped, so the flow is
    // never stepped from within itself.
    if (!guard.Entered()) {
        return;
    }
    const AccountCreationFlow::Step step = flow_.Tick();
    // The timer stops before the dialog closes or the edits come back on.
    if (step != AccountCreationFlow::Step::Working) {
        KillTimer(kTimerId);
    }
    if (step == AccountCreationFlow::Step::Created) {
        EndDialog(IDOK);
        return;
    }
    UpdateControls();
}

void CCreateAccountDlg::UpdateControls() {
    const bool busy = flow_.IsBusy();
    for (const int32_t id : kCreateEdits) {
        EnableDlgItem(id, !busy);
    }
    EnableDlgItem(IDOK, !busy);
    // The count grows with each refresh, and the timer refreshes on its ticks, which is what makes
    // the picture blink during the work.
    ShowDlgItem(kAccountBusyPictureId, busy && IsBusyPictureShown(refreshCount_));
    ++refreshCount_;
    CAppDialog::UpdateControls();
}

void CCreateAccountDlg::OnEraseBkgnd(CDC& dc) {
    CAppDialog::OnEraseBkgnd(dc);
    PaintAccountDialogBody(dc, *this);
    DrawWhiteBoxes(dc, *this, kCreateOuterFrames, 2, 8);
    DrawWhiteBoxes(dc, *this, kCreateInnerFrames, 2, 8);
    DrawWhiteBoxes(dc, *this, kCreateEdits, 2, 8);
}

}  // namespace tarveny
