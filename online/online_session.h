#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "online/account_dialogs.h"
#include "online/async_socket.h"
#include "online/internet_file_fetcher.h"

namespace tarveny {

class ServerConfigSource;
struct AccountReply;

// What a configuration check shows when the main server does not answer; each dialog that
// runs one passes its own texts.
struct ConfigurationFailureTexts {
    // The configuration names no check page.
    std::string noCheckPage;
    // The check page's download could not start, or failed.
    std::string checkPageStart;
    std::string checkPageRead;
    // The download ended without a file.
    std::string checkPageMissing;
    // Put before the check page's text.
    std::string mainServerPrefix;
};
ConfigurationFailureTexts SessionConfigurationTexts();

// The client of the online account service that pages and dialogs step from their timers:
// it brings the server configuration up to date, signs the user in (from the stored
// account or through the account dialogs) and reads an account's details. Each step
// function advances a small state machine by one step and returns kWorking until the
// sequence ends; the owner then shows GetErrorText when the result is kFailed. When the
// main server does not answer, the configuration's check page is read and its text
// becomes the message, so the service can tell users why it is away.
//
// Messages during a sign-in go through the prompt service. A step entered while one of
// the session's own dialogs or messages is open (a timer tick inside its modal loop)
// returns kWorking and does nothing.
class OnlineSession {
public:
    static constexpr int32_t kFailed = 0;
    static constexpr int32_t kWorking = 1;
    static constexpr int32_t kFinished = 2;
    // SignIn only: the user cancelled.
    static constexpr int32_t kCancelled = 3;

    // The configuration and the dialogs are not owned and must outlive the session.
    OnlineSession(ServerConfigSource& config, AccountDialogs& dialogs,
                  InternetSessionOptions options = OnlineSessionOptions());
    ~OnlineSession();
    OnlineSession(const OnlineSession&) = delete;
    OnlineSession& operator=(const OnlineSession&) = delete;

    bool IsBusy() const { return state_ != State::Idle; }
    const std::string& GetErrorText() const { return errorText_; }
    int32_t GetCredits() const { return standing_.credits; }
    bool IsExpired() const { return standing_.expired; }
    // The account may send to any number of recipients (the fourth number of the account
    // details is 1).
    bool IsUnlimited() const { return unlimited_; }

    void SetConfigurationTexts(ConfigurationFailureTexts texts) { texts_ = std::move(texts); }
    // Off: accepted account details store neither "HURL" nor the e-card server; their
    // link is only kept for GetAccountLink (the account creation stores it after its check).
    void SetStoresAccountLink(bool stores) { storesLink_ = stores; }
    // The link of the last accepted account details.
    const std::string& GetAccountLink() const { return accountLink_; }

    int32_t ValidateServerConfig();
    int32_t SignIn();
    int32_t GetAccountDetails(const std::string& userName, const std::string& password);

    // Waits at most the limit for network activity; for tests and worker threads.
    void WaitForActivity(std::chrono::milliseconds limit);

private:
    enum class Sequence { Configuration = 1, SignIn, AccountDetails };
    enum class State {
        Idle = 1,
        SendConfiguration,
        ReadConfiguration,
        SendAccount,
        ReadAccount,
        SignInDialog,
        StatusDialog,
        StartCheckPage,
        ReadCheckPage,
    };

    int32_t Step(Sequence sequence);
    int32_t Begin();
    int32_t SendConfiguration();
    int32_t ReadConfiguration();
    int32_t StartCheckPage();
    int32_t ReadCheckPage();
    int32_t SendSignInAccount();
    int32_t ReadSignInAccount();
    int32_t RunSignInDialog();
    int32_t RunStatusDialog();
    int32_t SendAccountDetails(const std::string& userName, const std::string& password);
    int32_t ReadAccountDetails();
    // Starts the qv_gd request; false when it could not start.
    bool SendAccountRequest(const std::string& userName, const std::string& password);
    // Takes the link and flags of an accepted reply; false when its link fails the host
    // check, so the reply cannot be used.
    bool AcceptAccount(const AccountReply& reply, bool expired);
    // Runs a dialog or message; steps entered meanwhile do nothing.
    template <typename Run>
    auto InDialog(Run&& run);
    void ShowError(const std::string& text);
    int32_t Fail(const std::string& text);
    int32_t End(int32_t result);
    std::string MainServer() const;
    void RemoveCheckFile();

    ServerConfigSource& config_;
    AccountDialogs& dialogs_;
    AsyncSocket socket_;
    InternetFileFetcher checkPage_;
    Sequence sequence_ = Sequence::Configuration;
    State state_ = State::Idle;
    AccountStanding standing_;
    bool unlimited_ = false;
    bool inDialog_ = false;
    bool storesLink_ = true;
    ConfigurationFailureTexts texts_ = SessionConfigurationTexts();
    std::string accountLink_;
    std::string errorText_;
    std::string checkFile_;
};

}  // namespace tarveny
