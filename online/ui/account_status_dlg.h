#pragma once

#include <cstdint>

#include "online/account_dialogs.h"
#include "ui/dialogs/app_dialog.h"

namespace tarveny {

class CPictureCheck;

// "Validating your username": the account's standing before an e-card goes. An account in
// good standing with credits left is never shown (the dialog ends while it initialises,
// continuing); otherwise the text says why not, and the user may continue (when credits
// are left), sign in as somebody else or cancel. The automatic sign-in check is written
// to the profile when the window goes.
class CAccountStatusDlg final : public CAppDialog {
public:
    CAccountStatusDlg(QWidget* parent, bool expired, int32_t credits);
    ~CAccountStatusDlg() override;

    AccountStatusOutcome GetOutcome() const { return outcome_; }
    std::string GetStatusText() const;
    bool IsAutoSignInShown() const { return autoSignIn_; }

    void OnCommand(int32_t id, int32_t code) override;
    void UpdateControls() override;

protected:
    bool OnInitDialog() override;
    void OnEraseBkgnd(CDC& dc) override;

private:
    // The status text; empty when the account may go on at once.
    std::string ChooseStatusText() const;

    bool expired_;
    int32_t credits_;
    AccountStatusOutcome outcome_ = AccountStatusOutcome::Cancelled;
    bool autoSignIn_ = false;
    CPictureCheck* autoSignInCheck_ = nullptr;
};

}  // namespace tarveny
