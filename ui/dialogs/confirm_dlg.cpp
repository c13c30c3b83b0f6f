/*
 * Builds a modal box with up to three buttons from a set of flags and keeps the user's answer.
 * PlanButtons turns the flags into captions and bitmaps, OnInitDialog attaches the controls with
 * them, and LayoutButtons centres the row. Clicks come in through OnCommand and Enter through
 * PreTranslateKey, and both end in Answer. Callers set the message, picture and check state before
 * DoModal, because OnInitDialog copies them into the controls, and read GetResult and IsChecked
 * afterwards.
 */
#include "ui/dialogs/confirm_dlg.h"

#include <QKeyEvent>

#include "resources/art/bitmap_art.h"
#include "ui/controls/hover_button.h"
#include "ui/controls/link_label.h"
#include "ui/controls/picture_check.h"
#include "ui/controls/theme.h"
#include "ui/dialogs/picture_preview_wnd.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/dialogs/common_resources.h"

namespace tarveny {
namespace {
constexpr int32_t kConfirmTemplate = 165;
constexpr int32_t kNoButtonId = 1697;
constexpr int32_t kCancelButtonId = 1696;
constexpr int32_t kConfirmPanelId = 1200;
constexpr int32_t kConfirmCheckLabelId = 1757;
constexpr int32_t kConfirmCheckBoxId = 1758;
}  // namespace

CConfirmDlg::CConfirmDlg(QWidget* parent, ConfirmFlags flags)
    : CAppDialog(kConfirmTemplate, parent),
      flags_(flags),
      result_(flags.withCancel ? IDCANCEL : IDNO) {
    SetCaption("Confirmation");
}

// The braces fill ConfirmFlags by position, so the order here has to match the order of its
// members.
CConfirmDlg::CConfirmDlg(QWidget* parent, bool withCancel, bool singleButton, bool checkBox,
                         bool secondButton, bool closeLabel)
    : CConfirmDlg(parent, ConfirmFlags{withCancel, singleButton, checkBox, secondButton,
                                       closeLabel}) {}

// In the notice form withCancel has no effect, and the second button is the No button under the
// word "Cancel". For example, singleButton with secondButton gives Ok and Cancel, and a click on
// that Cancel yields IDNO, not IDCANCEL.
CConfirmDlg::ButtonPlan CConfirmDlg::PlanButtons(const ConfirmFlags& flags) {
    ButtonPlan plan;
    if (flags.singleButton) {
        plan.okText = flags.closeLabel ? "Close" : "Ok";
        plan.okBitmap = flags.closeLabel ? 189 : 261;
        plan.showNo = flags.secondButton;
        plan.noText = "Cancel";
        plan.noBitmap = 260;
        plan.showCancel = false;
    } else {
        plan.okText = "Yes";
        plan.okBitmap = 187;
        plan.showNo = true;
        plan.noText = "No";
        plan.noBitmap = 186;
        plan.showCancel = flags.withCancel;
    }
    return plan;
}

bool CConfirmDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    SetSkinBitmap(kCommonSkinBitmap);
    SetSkinHitTesting(true);
    const ButtonPlan plan = PlanButtons(flags_);
    auto* ok = Attach(IDOK, new CHoverButton);
    ok->LoadBitmap(plan.okBitmap);
    ok->SetToolTipText(plan.okText);
    auto* no = Attach(kNoButtonId, new CHoverButton);
    no->LoadBitmap(plan.noBitmap);
    no->SetToolTipText(plan.noText);
    no->setVisible(plan.showNo);
    // Attached even when it stays hidden, since LayoutButtons moves nothing unless all three
    // buttons exist.
    auto* cancel = Attach(kCancelButtonId, new CHoverButton);
    cancel->LoadBitmap(260);
    cancel->SetToolTipText("Cancel");
    cancel->setVisible(plan.showCancel);
    const art::ArtRect box = art::message_picture::kTextBox;
    panel_ = Attach(kConfirmPanelId, new CPicturePreviewWnd(picture_, box.left, box.top,
                                                     box.right, box.bottom));
    panel_->SetText(message_);
    label_ = Attach(kConfirmCheckLabelId, new CLinkLabel);
    label_->SetText(checkLabel_);
    ApplyLabelStyle(*label_, 3);
    check_ = Attach(kConfirmCheckBoxId, new CPictureCheck(-1));
    LayoutButtons();
    UpdateControls();
    ok->setFocus();
    return true;
}

void CConfirmDlg::OnSize(int32_t width, int32_t height) {
    CAppDialog::OnSize(width, height);
    LayoutButtons();
}

void CConfirmDlg::LayoutButtons() {
    QWidget* ok = GetDlgItem(IDOK);
    QWidget* no = GetDlgItem(kNoButtonId);
    QWidget* cancel = GetDlgItem(kCancelButtonId);
    if (panel_ != nullptr) {
        const QRect place = panel_->geometry();
        // Stretches the panel to the gap at the right edge: in a dialog 400 wide, a panel at 20
        // becomes 370 wide and ends at 390.
        panel_->setGeometry(place.left(), place.top(), width() - kPanelRightGap - place.left(),
                            place.height());
    }
    if (ok == nullptr || no == nullptr || cancel == nullptr) {
        return;
    }
    // The button that ends the row to be centred; ok is taken as its left end.
    const QWidget* last = flags_.withCancel ? cancel : flags_.secondButton ? no : ok;
    const int32_t rowLeft = ok->geometry().left();
    // QRect::right() is the last pixel inside, hence the 1. With a dialog 400 wide, ok at 50 and a
    // last pixel at 249, the row is 200 wide and shifts by 100 - 50 = 50. A second run then finds
    // ok at 100 and shifts by 0, so repeated calls are harmless.
    const int32_t rowRight = last->geometry().right() + 1;
    const int32_t shift = (width() - (rowRight - rowLeft)) / 2 - rowLeft;
    for (QWidget* button : {ok, no, cancel}) {
        button->move(button->x() + shift, button->y());
    }
}

void CConfirmDlg::UpdateControls() {
    if (check_ != nullptr && label_ != nullptr) {
        check_->setVisible(flags_.checkBox);
        label_->setVisible(flags_.checkBox);
        // checked_ holds the state and the control merely mirrors it, so SetChecked works before
        // the box exists.
        check_->SetCheck(checked_);
    }
    CAppDialog::UpdateControls();
}

void CConfirmDlg::OnCommand(int32_t id, int32_t code) {
    if (code != BN_CLICKED) {
        CAppDialog::OnCommand(id, code);
        return;
    }
    switch (id) {
        case IDOK:
            Answer(IDYES);
            break;
        case kNoButtonId:
            Answer(IDNO);
            break;
        case kCancelButtonId:
            Answer(IDCANCEL);
            break;
        case kConfirmCheckBoxId:
        // A click on the label toggles the box as well.
        case kConfirmCheckLabelId:
            checked_ = !checked_;
            UpdateControls();
            break;
        default:
            CAppDialog::OnCommand(id, code);
            break;
    }
}

void CConfirmDlg::Answer(int32_t result) {
    result_ = result;
    // Each answer ends the dialog with IDOK, even No and Cancel, so DoModal's return value does
    // not tell them apart.
    EndDialog(IDOK);
}

void CConfirmDlg::OnCancel() {
    // Needed because without withCancel result_ starts as IDNO.
    result_ = IDCANCEL;
    EndDialog(IDCANCEL);
}

bool CConfirmDlg::PreTranslateKey(QKeyEvent& event) {
    // Qt has separate codes for the main and the keypad Enter; both answer Yes whichever button
    // has the focus.
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        Answer(IDYES);
        return true;
    }
    return CAppDialog::PreTranslateKey(event);
}

}  // namespace tarveny
