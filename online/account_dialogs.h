#pragma once

#include <cstdint>

namespace tarveny {

// The account as the sign-in and status dialogs show and change it.
struct AccountStanding {
    bool expired = true;
    // E-card recipients left this month; -100 marks a disabled account.
    int32_t credits = 0;
};

enum class SignInOutcome { SignedIn = 1, SignUp, Cancelled };
enum class AccountCreationOutcome { Created = 1, Cancelled };
enum class AccountStatusOutcome { ContinueSending = 1, SignInAsOther, Cancelled };

// The modal account dialogs that the online session opens during a sign-in. The account
// dialogs implement it over their windows; tests script the outcomes.
class AccountDialogs {
public:
    virtual ~AccountDialogs() = default;

    // The sign-in dialog. When it signs in, it stores the account in the profile and
    // fills the standing.
    virtual SignInOutcome RunSignIn(AccountStanding& standing) = 0;
    // The account creation dialog; a created account is stored in the profile.
    virtual AccountCreationOutcome RunAccountCreation() = 0;
    // The account status dialog, which shows the standing and may change it.
    virtual AccountStatusOutcome RunAccountStatus(AccountStanding& standing) = 0;
};

// For sessions that only check the configuration or read an account's details: they never
// open a dialog, and one asked for anyway is cancelled.
class NoAccountDialogs final : public AccountDialogs {
public:
    SignInOutcome RunSignIn(AccountStanding&) override { return SignInOutcome::Cancelled; }
    AccountCreationOutcome RunAccountCreation() override {
        return AccountCreationOutcome::Cancelled;
    }
    AccountStatusOutcome RunAccountStatus(AccountStanding&) override {
        return AccountStatusOutcome::Cancelled;
    }
};

}  // namespace tarveny
