/*
 * Turns one status code from the session's SignIn into a SignInOutcome.
 */
#include "pages/sign_in_step.h"

#include "platform/prompt_service.h"
#include "ui/services/online_services.h"

namespace tarveny {
namespace {
constexpr int32_t kFailed = 0;
constexpr int32_t kSignedIn = 2;
constexpr int32_t kCancelled = 3;
}  // namespace

SignInOutcome StepSignIn(OnlineSessionService& session) {
    switch (session.SignIn()) {
        case kFailed:
            Prompt({PromptKind::Error, session.GetErrorText()});
            return SignInOutcome::Failed;
        case kSignedIn:
            return SignInOutcome::SignedIn;
        case kCancelled:
            return SignInOutcome::Cancelled;
        // Codes other than the three above, 1 for example, mean that sign-in is still under way
        // and the caller should step again.
        default:
            return SignInOutcome::Going;
    }
}

}  // namespace tarveny
