/*
 * Creates an online account as a state machine that the caller drives with Tick. Start checks and
 * copies the fields; a tick then runs the step of the current state, which stays there, moves on
 * or ends through Stop. The session serves the configuration and the account details, the socket
 * the creation request, and an FTP job runner the login check. The link cut from the creation
 * reply becomes the host of that login and, in Store, the value that is saved.
 */
#include "online/account_creation_flow.h"

#include "online/account_validation.h"
#include "online/online_address.h"
#include "online/online_reply.h"
#include "online/server_config_source.h"
#include "online/stored_account.h"
#include "platform/prompt_service.h"

namespace tarveny {
namespace {

constexpr std::string_view kCreationScript = "/cgi-bin/qv_au";
constexpr char kCreationFailure[] =
    "Failed to create a username!\nPlease check your internet connection.\nError code: ";
constexpr int32_t kCreationTaken = -220;
constexpr int32_t kCreationOnePerComputer = -219;

ConfigurationFailureTexts CreationConfigurationTexts() {
    const std::string failure = kCreationFailure;
    return {"Failed to validate server configuration!\nPlease check your internet "
            "connection.\nError code:00010",
            failure + "00102", failure + "00102", failure + "00101",
            "Failed to contact main server. Server error nessage:\n"};
}

// The second field of the creation reply "%d %s": the account's link.
std::string CreationReplyLink(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    // Skips the first word and the blanks after it, then takes the next word: "0 host extra" gives
    // "host". With a single word the position reaches the end of the text and the result is empty.
    size_t position = 0;
    while (position < text.size() && !isSpace(text[position])) {
        ++position;
    }
    while (position < text.size() && isSpace(text[position])) {
        ++position;
    }
    size_t end = position;
    while (end < text.size() && !isSpace(text[end])) {
        ++end;
    }
    return std::string(text.substr(position, end - position));
}

}  // namespace

// The class declares noDialogs_ before session_, so the dialogs handed to the session already
// exist when it is built; keep that order.
AccountCreationFlow::AccountCreationFlow(ServerConfigSource& config, InternetSessionOptions options)
    : config_(config),
      options_(options),
      session_(config, noDialogs_, options),
      socket_(options) {
    session_.SetConfigurationTexts(CreationConfigurationTexts());
    // Store saves the link itself, after the hosting check has passed.
    session_.SetStoresAccountLink(false);
}

AccountCreationFlow::~AccountCreationFlow() = default;

bool AccountCreationFlow::Start(const NewAccount& account) {
    // A second start leaves the running creation and its copied account untouched.
    if (IsBusy()) {
        return false;
    }
    if (const std::optional<std::string> message =
            CheckNewAccount(account.userName, account.password, account.confirmation,
                            account.emailAddress)) {
        Prompt({PromptKind::Error, *message});
        return false;
    }
    account_ = account;
    // An odd year is moved into range rather than refused: 0 becomes 1 and 3000 becomes 2100.
    account_.yearBorn = ClampYearBorn(account.yearBorn);
    link_.clear();
    state_ = State::Configuration;
    return true;
}

AccountCreationFlow::Step AccountCreationFlow::Tick() {
    switch (state_) {
        case State::Idle:
            return Step::Idle;
        case State::Configuration:
            return CheckConfiguration();
        case State::SendCreation:
            return SendCreation();
        case State::ReadCreation:
            return ReadCreation();
        case State::VerifyAccount:
            return VerifyAccount();
        case State::CheckHosting:
            return CheckHosting();
    }
    return Step::Idle;
}

void AccountCreationFlow::Cancel() {
    // The job is told to abort before its runner is released. Unlike Stop, this shows no message.
    if (hosting_ != nullptr) {
        hosting_->RequestAbort();
    }
    hosting_.reset();
    socket_.Reset();
    state_ = State::Idle;
}

AccountCreationFlow::Step AccountCreationFlow::CheckConfiguration() {
    switch (session_.ValidateServerConfig()) {
        case OnlineSession::kWorking:
            return Step::Working;
        case OnlineSession::kFinished:
            // The request itself goes out on the next tick.
            state_ = State::SendCreation;
            return Step::Working;
        default:
            return Stop(session_.GetErrorText());
    }
}

AccountCreationFlow::Step AccountCreationFlow::SendCreation() {
    // The fields are joined as name!password!address!1980, which is why the address check in Start
    // refuses "!".
    const std::string fields = account_.userName + "!" + account_.password + "!" +
                               account_.emailAddress + "!" + std::to_string(account_.yearBorn);
    if (socket_.SendRequestByUserAgent(MainServer(), kCreationScript, fields) !=
        AsyncSocket::kStartOk) {
        return Stop(std::string(kCreationFailure) + "0011");
    }
    state_ = State::ReadCreation;
    return Step::Working;
}

AccountCreationFlow::Step AccountCreationFlow::ReadCreation() {
    RequestProgress progress;
    // DoRequest returns kStepOk both while the reply is on its way and when it is complete; only
    // progress.done tells the two apart.
    if (socket_.DoRequest(progress) != AsyncSocket::kStepOk) {
        return Stop(std::string(kCreationFailure) + "0013");
    }
    if (!progress.done) {
        return Step::Working;
    }
    const std::string& reply = socket_.GetReplyText();
    const int32_t result = ReplyResultNumber(reply);
    // The two known refusals are picked out before the link is read, as they have messages of
    // their own; other failures share the general one below.
    if (result == kCreationTaken) {
        return Stop("The username " + account_.userName +
                    " has already been used by someone else. Please choose a different one");
    }
    if (result == kCreationOnePerComputer) {
        return Stop("A username is already created for this PC.\n\nYou can only have 1 "
                    "username per PC.");
    }
    // The link is cut whatever the result is, but a result other than 0 ends the flow even when a
    // good link follows it.
    link_ = CreationReplyLink(reply);
    // A link that fails the host check could not be used as an FTP host or an address.
    if (result != 0 || !IsValidOnlineHost(link_)) {
        link_.clear();
        return Stop("Failed to interpret server answer.\nError code: 0012 Info:" +
                    std::to_string(result));
    }
    socket_.Reset();
    state_ = State::VerifyAccount;
    return Step::Working;
}

AccountCreationFlow::Step AccountCreationFlow::VerifyAccount() {
    // Asks for the details with the new name and password. Once they have arrived, the FTP check
    // starts within the same tick.
    switch (session_.GetAccountDetails(account_.userName, account_.password)) {
        case OnlineSession::kWorking:
            return Step::Working;
        case OnlineSession::kFinished:
            return StartHostingCheck();
        default:
            return Stop("Failed to verify your account.\n" + session_.GetErrorText());
    }
}

AccountCreationFlow::Step AccountCreationFlow::StartHostingCheck() {
    hosting_ = std::make_unique<FtpJobRunner>(options_);
    // The login goes to the link from the creation reply, with the password derived from the typed
    // one, not the typed one itself.
    if (!hosting_->StartConnect({link_, account_.userName,
                                 DeriveHostingPassword(account_.password), true})) {
        return Stop("Failed to validate your created account.\nError code: 0014");
    }
    state_ = State::CheckHosting;
    return Step::Working;
}

AccountCreationFlow::Step AccountCreationFlow::CheckHosting() {
    switch (hosting_->Poll()) {
        case FtpJobRunner::Status::Running:
            return Step::Working;
        case FtpJobRunner::Status::Succeeded:
            // Released before Store, because WaitForActivity looks at the runner alone while there
            // is one.
            hosting_.reset();
            return Store();
        default:
            hosting_.reset();
            return Stop("Failed to validate your created account.\nError code: 0014");
    }
}

AccountCreationFlow::Step AccountCreationFlow::Store() {
    // Loaded first and then changed in two fields, so that whatever else the stored account holds
    // is written back as it was.
    StoredAccount stored = LoadStoredAccount();
    stored.userName = account_.userName;
    stored.password = account_.password;
    // The link is saved only after this succeeds, so a failed save does not leave the new link
    // beside the old account.
    if (!SaveStoredAccount(stored)) {
        return Stop("Your account was created, but its password could not be stored safely.");
    }
    SaveAccountLink(link_);
    config_.SetHServer(link_);
    state_ = State::Idle;
    Prompt({PromptKind::Success, "Your account has been successfully created."});
    return Step::Created;
}

// The common end of a failure in any step after Start. The state is idle before the message is
// shown, so IsBusy is already false by then. The caller gets Step::Idle, the same value as from a
// tick with nothing to do, and learns of success only through Step::Created.
AccountCreationFlow::Step AccountCreationFlow::Stop(const std::string& text) {
    socket_.Reset();
    state_ = State::Idle;
    Prompt({PromptKind::Error, text});
    return Step::Idle;
}

std::string AccountCreationFlow::MainServer() const {
    return OnlineMainServer(ReadOnlineServerSetting(), config_.MainServer());
}

void AccountCreationFlow::WaitForActivity(std::chrono::milliseconds limit) {
    if (hosting_ != nullptr) {
        hosting_->WaitForEnd(limit);
        return;
    }
    // Without a runner both are asked in turn; the socket's wait returns at once when it has no
    // request under way.
    session_.WaitForActivity(limit);
    socket_.WaitForActivity(limit);
}

}  // namespace tarveny
