/*
 * Asks for one piece of text that must not be empty. OnInitDialog dresses the controls with the
 * texts held in the members, DoDataExchange ties the edit field to entry_, and OnOK reads the
 * field back before it ends the dialog. The title and prompt have to be set before the dialog is
 * initialised, because they are read once there.
 */
#include "ui/dialogs/text_entry_dlg.h"

#include <QFont>
#include <QKeyEvent>

#include "ui/controls/hover_button.h"
#include "ui/controls/link_label.h"
#include "ui/controls/theme.h"
#include "ui/dialogs/message_dlg.h"
#include "ui/mfc/data_exchange.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/dialogs/common_resources.h"
#include "ui/dialogs/edit_frames.h"
#include "ui/mfc/qt_fonts.h"

namespace tarveny {
namespace {
constexpr int32_t kTextEntryTemplate = 170;
constexpr int32_t kEntryId = 1166;
constexpr int32_t kPromptId = 1167;
}  // namespace

// okText_ is kept for OnInitDialog, since the OK button is attached only there.
CTextEntryDlg::CTextEntryDlg(QWidget* parent, const std::string& caption,
                             const std::string& okText)
    : CSkinDialog(kTextEntryTemplate, parent), okText_(okText) {
    SetCaption(caption);
}

bool CTextEntryDlg::OnInitDialog() {
    CSkinDialog::OnInitDialog();
    QWidget* edit = GetDlgItem(kEntryId);
    edit->setFont(ToQFont(LargeFont()));
    SetSkinBitmap(kCommonSkinBitmap);
    SetSkinHitTesting(true);
    setWindowTitle(QString::fromStdString(title_));
    auto* ok = Attach(IDOK, new CHoverButton);
    ok->LoadBitmap(261);
    ok->setText(QString::fromStdString(okText_));
    ok->SetToolTipText("Ok");
    auto* cancel = Attach(IDCANCEL, new CHoverButton);
    cancel->LoadBitmap(260);
    cancel->SetToolTipText("Cancel");
    auto* prompt = Attach(kPromptId, new CLinkLabel);
    prompt->SetText(prompt_);
    ApplyLabelStyle(*prompt, 3);
    edit->setFocus();
    return true;
}

void CTextEntryDlg::DoDataExchange(DataExchange& exchange) {
    exchange.Text(kEntryId, entry_);
}

void CTextEntryDlg::OnOK() {
    // UpdateData(true) brings the typed text into entry_, so the check has to come after it. Only
    // a zero-length entry is refused; a single space passes.
    UpdateData(true);
    if (entry_.empty()) {
        CMessageDlg refusal(this, MessageKind::Error);
        refusal.SetMessage("Empty is not a valid entry! Please type in something");
        refusal.DoModal();
        return;
    }
    EndDialog(IDOK);
}

bool CTextEntryDlg::PreTranslateKey(QKeyEvent& event) {
    // Return and the keypad's Enter both go through OnOK, so the empty check holds for them too.
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        OnOK();
        return true;
    }
    return CSkinDialog::PreTranslateKey(event);
}

void CTextEntryDlg::OnEraseBkgnd(CDC& dc) {
    // The base erases first; in the other order it could paint over the frame.
    CSkinDialog::OnEraseBkgnd(dc);
    const int32_t edits[] = {kEntryId};
    DrawEditFrames(dc, *this, edits);
}

}  // namespace tarveny
