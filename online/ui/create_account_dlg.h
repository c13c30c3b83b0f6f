#pragma once

#include <cstdint>

#include "online/account_creation_flow.h"
#include "ui/dialogs/app_dialog.h"

namespace tarveny {

class ServerConfigSource;

// "Creating Tarveny Online account": user name, password and its confirmation, e-mail
// address and year born (kept within 1 and 2100). OK checks the fields and starts the
// AccountCreationFlow, which timer 12 steps while the busy picture blinks and the edits and
// OK wait; Cancel stays usable and ends the work. The modal run returns OK only when the
// account was made, verified and stored.
class CCreateAccountDlg final : public CAppDialog {
public:
    static constexpr int32_t kTimerId = 12;

    CCreateAccountDlg(QWidget* parent, ServerConfigSource& config,
                      InternetSessionOptions options = OnlineSessionOptions());
    ~CCreateAccountDlg() override;

    bool IsBusy() const { return flow_.IsBusy(); }
    int32_t GetYearBorn() const { return yearBorn_; }
    AccountCreationFlow& GetFlow() { return flow_; }

    void Apply() override;
    void UpdateControls() override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(int32_t id) override;
    void OnEraseBkgnd(CDC& dc) override;

private:
    AccountCreationFlow flow_;
    int32_t yearBorn_ = 1980;
    bool inTimer_ = false;
    int32_t refreshCount_ = 0;
};

}  // namespace tarveny
