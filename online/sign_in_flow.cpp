/*
 * Runs the sign-in and the password request as a small state machine over one AsyncSocket. The
 * Start methods check the input and only set a state; the sending happens in the next Tick, and
 * further ticks read until the reply is complete. Both requests share the socket, the user name
 * and the state, so one runs at a time. An accepted sign-in yields Step::SignedIn; the other ends,
 * apart from Cancel, go through Stop, which shows a message. Each end resets the socket and
 * returns to State::Idle.
 */
#include "online/sign_in_flow.h"

#include "online/account_reply.h"
#include "online/account_validation.h"
#include "online/online_address.h"
#include "online/server_config_source.h"
#include "online/stored_account.h"

namespace tarveny {
namespace {

constexpr std::string_view kSignInPasswordScript = "/cgi-bin/qv_sp";
constexpr std::string_view kSignInDetailsScript = "/cgi-bin/qv_gd";
constexpr char kPasswordRequestFailure[] = "Failed to request a password to be sent!";
constexpr char kConnectionAdvice[] = "\nPlease check your internet connection.\nError code: ";
constexpr char kSignInDetailsFailure[] = "Failed to retreive account details!";
constexpr char kSignInErrorCaption[] = "Error";

constexpr int32_t kSignInAccepted = 0;
constexpr int32_t kSignInUnknownUser = -221;
constexpr int32_t kSignInWrongPassword = -222;
constexpr int32_t kSignInNotExpired = -223;
constexpr int32_t kSignInExpired = -225;

}  // namespace

SignInFlow::SignInFlow(ServerConfigSource& config, InternetSessionOptions options)
    : config_(config), socket_(std::move(options)) {}

bool SignInFlow::StartSignIn(const std::string& userName, const std::string& password,
                             bool autoLogin) {
    if (IsBusy()) {
        return false;
    }
    // The password is checked only when the name has passed, so at most one message is shown. The
    // fields are kept after both checks, so a refused call leaves the earlier values in place.
    std::optional<std::string> message = CheckUserName(userName);
    if (!message) {
        message = CheckPassword(password);
    }
    if (message) {
        Prompt({PromptKind::Error, *message});
        return false;
    }
    userName_ = userName;
    password_ = password;
    autoLogin_ = autoLogin;
    state_ = State::SendSignIn;
    return true;
}

bool SignInFlow::StartPasswordRequest(const std::string& userName) {
    if (IsBusy()) {
        return false;
    }
    if (userName.empty()) {
        Prompt({PromptKind::Error, "Please type in your username"});
        return false;
    }
    // Empty input has its own message above. The length counts bytes: 3 and 18 pass, 2 and 19 are
    // refused.
    if (userName.size() < 3 || userName.size() > 18) {
        Prompt({PromptKind::Error, "Please type in a correct username."});
        return false;
    }
    userName_ = userName;
    state_ = State::SendPasswordRequest;
    return true;
}

SignInFlow::Step SignInFlow::Tick() {
    switch (state_) {
        case State::Idle:
            return Step::Idle;
        case State::SendSignIn:
            return SendSignIn();
        case State::ReadSignIn:
            return ReadSignIn();
        case State::SendPasswordRequest:
            return SendPasswordRequest();
        case State::ReadPasswordRequest:
            return ReadPasswordRequest();
    }
    return Step::Idle;
}

void SignInFlow::Cancel() {
    socket_.Reset();
    state_ = State::Idle;
}

SignInFlow::Step SignInFlow::SendPasswordRequest() {
    if (socket_.SendRequestByUserAgent(MainServer(), kSignInPasswordScript, userName_) !=
        AsyncSocket::kStartOk) {
        return Stop(PromptKind::Error,
                    std::string(kPasswordRequestFailure) + kConnectionAdvice + "0025");
    }
    state_ = State::ReadPasswordRequest;
    return Step::Working;
}

SignInFlow::Step SignInFlow::ReadPasswordRequest() {
    RequestProgress progress;
    if (socket_.DoRequest(progress) != AsyncSocket::kStepOk) {
        return Stop(PromptKind::Error,
                    std::string(kPasswordRequestFailure) + kConnectionAdvice + "0026");
    }
    if (!progress.done) {
        return Step::Working;
    }
    // Unlike the sign-in, which parses the reply text, this request is judged by the result number
    // alone.
    switch (progress.result) {
        case 0:
            return Stop(PromptKind::Success,
                        "Your password has been successfully sent to your email address");
        case kSignInUnknownUser:
            return Stop(PromptKind::Error, "Username you specified does not exist!");
        default:
            return Stop(PromptKind::Error, kPasswordRequestFailure);
    }
}

SignInFlow::Step SignInFlow::SendSignIn() {
    if (socket_.SendRequestByUserAgent(MainServer(), kSignInDetailsScript,
                                       userName_ + "!" + password_) != AsyncSocket::kStartOk) {
        return Stop(PromptKind::Error,
                    std::string(kSignInDetailsFailure) + kConnectionAdvice + "0028",
                    kSignInErrorCaption);
    }
    state_ = State::ReadSignIn;
    return Step::Working;
}

SignInFlow::Step SignInFlow::ReadSignIn() {
    RequestProgress progress;
    if (socket_.DoRequest(progress) != AsyncSocket::kStepOk) {
        return Stop(PromptKind::Error,
                    std::string(kSignInDetailsFailure) + kConnectionAdvice + "0032",
                    kSignInErrorCaption);
    }
    if (!progress.done) {
        return Step::Working;
    }
    const AccountReply reply = ParseAccountReply(socket_.GetReplyText());
    // Missing credits count as 0. This is written before the account is accepted, so the standing
    // describes an accepted account only after Step::SignedIn.
    standing_.credits = reply.credits.value_or(0);
    // Three results mean a valid account, and expiry does not refuse the sign-in: -225 signs in
    // with expired set, -223 with it clear, and 0 leaves it to the reply's own expired field,
    // where 1 means expired.
    const bool accepted = reply.result == kSignInAccepted ||
                          reply.result == kSignInNotExpired || reply.result == kSignInExpired;
    // When Accept refuses the link, control falls through to the last message: result 0 with an
    // unusable link ends as error 0031 with "Info:0".
    if (accepted && Accept(reply.link)) {
        standing_.expired = reply.result == kSignInExpired ||
                            (reply.result == kSignInAccepted && reply.expired == 1);
        socket_.Reset();
        state_ = State::Idle;
        return Step::SignedIn;
    }
    if (reply.result == kSignInWrongPassword) {
        return Stop(PromptKind::Error, "Password not match!", kSignInErrorCaption);
    }
    if (reply.result == kSignInUnknownUser) {
        return Stop(PromptKind::Error, "Username does not exist!", kSignInErrorCaption);
    }
    return Stop(PromptKind::Error,
                "Failed to interpret server answer!\nError code: 0031 Info:" +
                    std::to_string(reply.result));
}

// The link is checked before anything is stored, so a refused one leaves the stored account, the
// stored link and the e-card server as they were. A failure to save the account is only a warning,
// and the sign-in goes on.
bool SignInFlow::Accept(const std::string& link) {
    // A link that could carry a path or credentials into later requests counts as none.
    if (!IsValidOnlineHost(link)) {
        return false;
    }
    if (!SaveStoredAccount({userName_, password_, autoLogin_})) {
        Prompt({PromptKind::Warning,
                "Your password could not be stored safely; you will be asked for it next time."});
    }
    SaveAccountLink(link);
    config_.SetHServer(link);
    return true;
}

// The state is idle before the prompt opens, so a timer tick that arrives while the message is on
// screen finds nothing to do and does not send or read again.
SignInFlow::Step SignInFlow::Stop(PromptKind kind, const std::string& text,
                                  const std::string& caption) {
    socket_.Reset();
    state_ = State::Idle;
    Prompt({kind, text, PromptButtons::Ok, caption});
    return Step::Idle;
}

std::string SignInFlow::MainServer() const {
    return OnlineMainServer(ReadOnlineServerSetting(), config_.MainServer());
}

}  // namespace tarveny
