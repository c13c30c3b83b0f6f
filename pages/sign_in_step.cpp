#include "pages/sign_in_step.h"

#include "platform/prompt_service.h"
#include "ui/services/app_state.h"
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
            AppState::SetReady(true);
            Prompt({PromptKind::Error, session.GetErrorText()});
            return SignInOutcome::Failed;
        case kSignedIn:
            AppState::SetReady(true);
            return SignInOutcome::SignedIn;
        case kCancelled:
            AppState::SetReady(true);
            return SignInOutcome::Cancelled;
        default:
            return SignInOutcome::Going;
    }
}

}  // namespace tarveny
