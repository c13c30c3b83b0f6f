#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "online/account_dialogs.h"
#include "online/async_socket.h"
#include "platform/prompt_service.h"

namespace tarveny {

class ServerConfigSource;

// The work of the sign-in dialog, stepped once per tick of its timer: "Sign in" asks the
// main server for the account's details (qv_gd) and, when they are accepted, stores the
// account, its link ("HURL") and the e-card server; "I forgot my password" asks the
// server to mail the password (qv_sp). Every message goes through the prompt service;
// after a failure the flow is idle again and the user may retry.
class SignInFlow {
public:
    enum class Step { Working = 1, Idle, SignedIn };

    explicit SignInFlow(ServerConfigSource& config,
                        InternetSessionOptions options = OnlineSessionOptions());

    // Checks the fields (a failing check is shown, and nothing is sent) and starts the
    // sign-in; false when a check failed or a request runs.
    bool StartSignIn(const std::string& userName, const std::string& password, bool autoLogin);
    // Starts the password request for the user name; false when its check failed.
    bool StartPasswordRequest(const std::string& userName);

    // One step; Idle when a request ended without signing in.
    Step Tick();
    bool IsBusy() const { return state_ != State::Idle; }
    // Ends the request under way.
    void Cancel();
    // Of the accepted account details.
    const AccountStanding& GetStanding() const { return standing_; }

    // Waits at most the limit for network activity; for tests.
    void WaitForActivity(std::chrono::milliseconds limit) { socket_.WaitForActivity(limit); }

private:
    enum class State { Idle = 1, SendSignIn, ReadSignIn, SendPasswordRequest, ReadPasswordRequest };

    Step SendSignIn();
    Step ReadSignIn();
    Step SendPasswordRequest();
    Step ReadPasswordRequest();
    // Stores the accepted account; false when its link fails the host check.
    bool Accept(const std::string& link);
    Step Stop(PromptKind kind, const std::string& text, const std::string& caption = {});
    std::string MainServer() const;

    ServerConfigSource& config_;
    AsyncSocket socket_;
    State state_ = State::Idle;
    std::string userName_;
    std::string password_;
    bool autoLogin_ = false;
    AccountStanding standing_;
};

}  // namespace tarveny
