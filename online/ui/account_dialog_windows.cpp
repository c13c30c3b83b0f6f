/*
 * Runs each account dialog modally over the active window and turns its result into the outcome
 * the online session works with.
 */
#include "online/ui/account_dialog_windows.h"

#include <QApplication>

#include "online/ui/account_status_dlg.h"
#include "online/ui/create_account_dlg.h"
#include "online/ui/sign_in_dlg.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {

SignInOutcome AccountDialogWindows::RunSignIn(AccountStanding& standing) {
    CSignInDlg dialog(QApplication::activeWindow(), config_, options_);
    dialog.DoModal();
    // The caller's standing is replaced only after a successful sign-in; otherwise it keeps its
    // earlier values.
    if (dialog.GetOutcome() == SignInOutcome::SignedIn) {
        standing = dialog.GetStanding();
    }
    return dialog.GetOutcome();
}

AccountCreationOutcome AccountDialogWindows::RunAccountCreation() {
    CCreateAccountDlg dialog(QApplication::activeWindow(), config_, options_);
    return dialog.DoModal() == IDOK ? AccountCreationOutcome::Created
                                    : AccountCreationOutcome::Cancelled;
}

AccountStatusOutcome AccountDialogWindows::RunAccountStatus(AccountStanding& standing) {
    CAccountStatusDlg dialog(QApplication::activeWindow(), standing.expired, standing.credits);
    dialog.DoModal();
    // Read from the dialog and not from DoModal, because the dialog ends with IDOK for several
    // different outcomes.
    return dialog.GetOutcome();
}

}  // namespace tarveny
