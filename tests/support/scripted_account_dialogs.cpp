/*
 * Plays account dialogs without a window: each takes the next answer from its own script, and all
 * share one log and one hook. Sign-in and status also pass the caller's standing out or record it.
 */
#include "tests/support/scripted_account_dialogs.h"

namespace tarveny::test {

template <typename Outcome>
Outcome ScriptedAccountDialogs::Next(std::deque<Outcome>& script, const char* name,
                                     Outcome cancelled) {
    log.emplace_back(name);
    // The hook runs before the script is read, so it can still add the answer to the dialog now
    // open.
    if (whileOpen) {
        whileOpen();
    }
    if (script.empty()) {
        return cancelled;
    }
    const Outcome outcome = script.front();
    script.pop_front();
    return outcome;
}

SignInOutcome ScriptedAccountDialogs::RunSignIn(AccountStanding& standing) {
    const SignInOutcome outcome = Next(signIns, "sign-in", SignInOutcome::Cancelled);
    // Any other outcome leaves the caller's standing as it was.
    if (outcome == SignInOutcome::SignedIn) {
        standing = signedInStanding;
    }
    return outcome;
}

AccountCreationOutcome ScriptedAccountDialogs::RunAccountCreation() {
    return Next(creations, "create", AccountCreationOutcome::Cancelled);
}

AccountStatusOutcome ScriptedAccountDialogs::RunAccountStatus(AccountStanding& standing) {
    // Recorded before the hook runs, so this is the standing at opening.
    shownStandings.push_back(standing);
    return Next(statuses, "status", AccountStatusOutcome::Cancelled);
}

}  // namespace tarveny::test
