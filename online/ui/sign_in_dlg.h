#pragma once

#include <cstdint>

#include "online/account_dialogs.h"
#include "online/sign_in_flow.h"
#include "ui/dialogs/app_dialog.h"

namespace tarveny {

class CPictureCheck;
class ServerConfigSource;

// "Sign in to Tarveny Online": the user name and password (from the stored account), the
// automatic sign-in check, "Sign in", "Sign up", the forgotten password request and
// Cancel. Its timer 9 steps the SignInFlow; the busy picture blinks meanwhile and the
// buttons and edits wait. After the modal run the session reads the outcome and standing.
class CSignInDlg final : public CAppDialog {
public:
    static constexpr int32_t kTimerId = 9;

    CSignInDlg(QWidget* parent, ServerConfigSource& config,
               InternetSessionOptions options = OnlineSessionOptions());
    ~CSignInDlg() override;

    SignInOutcome GetOutcome() const { return outcome_; }
    const AccountStanding& GetStanding() const { return flow_.GetStanding(); }
    bool IsBusy() const { return flow_.IsBusy(); }
    bool IsAutoSignInShown() const { return autoSignIn_; }
    // For tests: waits for network activity of the request under way.
    SignInFlow& GetFlow() { return flow_; }

    void OnCommand(int32_t id, int32_t code) override;
    void UpdateControls() override;

protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    void OnTimer(int32_t id) override;
    void OnEraseBkgnd(CDC& dc) override;

private:
    void Begin(bool started);

    SignInFlow flow_;
    SignInOutcome outcome_ = SignInOutcome::Cancelled;
    bool autoSignIn_ = true;
    bool inTimer_ = false;
    int32_t refreshCount_ = 0;
    CPictureCheck* autoSignInCheck_ = nullptr;
};

}  // namespace tarveny
