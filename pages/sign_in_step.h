#pragma once

namespace tarveny {

class OnlineSessionService;

enum class SignInOutcome { Going = 1, Failed, SignedIn, Cancelled };

// One step of the online account's sign-in, as a page's timer runs it. A failure shows the
// session's own error text.
SignInOutcome StepSignIn(OnlineSessionService& session);

}  // namespace tarveny
