#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "online/account_dialogs.h"
#include "online/async_socket.h"
#include "online/ftp_job_runner.h"
#include "online/online_session.h"

namespace tarveny {

class ServerConfigSource;

// What the user typed into the account creation dialog.
struct NewAccount {
    std::string userName;
    std::string password;
    std::string confirmation;
    std::string emailAddress;
    int32_t yearBorn = 1980;
};

// The work of the account creation dialog, stepped once per tick of its timer: the server
// configuration is brought up to date (its check page read when the main server does not
// answer), the account is requested (qv_au), its details are read back, and its hosted
// space must accept an FTP login with the derived password. Only then are the user name,
// password, "HURL" and the e-card server stored, all together. Messages go through the
// prompt service; after a failure the flow is idle again and nothing was stored.
class AccountCreationFlow {
public:
    enum class Step { Working = 1, Idle, Created };

    explicit AccountCreationFlow(ServerConfigSource& config,
                                 InternetSessionOptions options = OnlineSessionOptions());
    ~AccountCreationFlow();
    AccountCreationFlow(const AccountCreationFlow&) = delete;
    AccountCreationFlow& operator=(const AccountCreationFlow&) = delete;

    // Checks the fields in the dialog's order (a failing check is shown, nothing is sent)
    // and starts; false when a check failed or the flow runs.
    bool Start(const NewAccount& account);
    Step Tick();
    bool IsBusy() const { return state_ != State::Idle; }
    // Ends the work under way (the FTP check is aborted).
    void Cancel();

    // Waits at most the limit for network activity; for tests.
    void WaitForActivity(std::chrono::milliseconds limit);

private:
    enum class State {
        Idle = 1,
        Configuration,
        SendCreation,
        ReadCreation,
        VerifyAccount,
        CheckHosting,
    };

    Step CheckConfiguration();
    Step SendCreation();
    Step ReadCreation();
    Step VerifyAccount();
    Step StartHostingCheck();
    Step CheckHosting();
    Step Store();
    Step Stop(const std::string& text);
    std::string MainServer() const;

    ServerConfigSource& config_;
    InternetSessionOptions options_;
    // The session asks no dialog: it only checks the configuration and reads details.
    NoAccountDialogs noDialogs_;
    OnlineSession session_;
    AsyncSocket socket_;
    std::unique_ptr<FtpJobRunner> hosting_;
    State state_ = State::Idle;
    NewAccount account_;
    std::string link_;
};

}  // namespace tarveny
