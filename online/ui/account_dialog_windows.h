#pragma once

#include "core/net/internet_session.h"
#include "online/account_dialogs.h"
#include "online/online_options.h"

namespace tarveny {

class ServerConfigSource;

// The online session's account dialogs as the program's windows: each runs modally over
// the active window.
class AccountDialogWindows final : public AccountDialogs {
public:
    // The configuration must outlive the object.
    explicit AccountDialogWindows(ServerConfigSource& config,
                                  InternetSessionOptions options = OnlineSessionOptions())
        : config_(config), options_(std::move(options)) {}

    SignInOutcome RunSignIn(AccountStanding& standing) override;
    AccountCreationOutcome RunAccountCreation() override;
    AccountStatusOutcome RunAccountStatus(AccountStanding& standing) override;

private:
    ServerConfigSource& config_;
    InternetSessionOptions options_;
};

}  // namespace tarveny
