#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "online/account_dialogs.h"

namespace tarveny::test {

// Account dialogs that answer from scripts, in order, and log every dialog opened
// ("sign-in", "create", "status"). An empty script answers Cancelled. While a dialog is
// "open", the hook runs, so a test can step the session from inside it.
class ScriptedAccountDialogs final : public AccountDialogs {
public:
    std::deque<SignInOutcome> signIns;
    std::deque<AccountCreationOutcome> creations;
    std::deque<AccountStatusOutcome> statuses;
    // The standing a successful sign-in dialog reports.
    AccountStanding signedInStanding{false, 10};
    // The standing each status dialog was shown.
    std::vector<AccountStanding> shownStandings;
    std::vector<std::string> log;
    std::function<void()> whileOpen;

    SignInOutcome RunSignIn(AccountStanding& standing) override;
    AccountCreationOutcome RunAccountCreation() override;
    AccountStatusOutcome RunAccountStatus(AccountStanding& standing) override;

private:
    template <typename Outcome>
    Outcome Next(std::deque<Outcome>& script, const char* name, Outcome cancelled);
};

}  // namespace tarveny::test
