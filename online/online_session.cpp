/*
 * Runs a configuration check, a sign-in and an account lookup on one state machine, one step per
 * call. A call on an idle session picks the sequence; later calls run the handler of the current
 * state, which chooses the next state or ends through Fail or End. A configuration request that
 * fails turns to the check page, whose text becomes the error message. A sign-in goes on to the
 * account request or the dialogs, and finishes in the status dialog. The sequences share the
 * socket, standing_ and the error text, so only one runs at a time.
 */
#include "online/online_session.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/files/program_folders.h"
#include "core/text/utf8.h"
#include "online/account_reply.h"
#include "online/online_address.h"
#include "online/server_config_source.h"
#include "online/stored_account.h"
#include "platform/profile.h"
#include "platform/prompt_service.h"

namespace tarveny {
namespace {

constexpr std::string_view kConfigurationScript = "/cgi-bin/qv_pn";
constexpr std::string_view kAccountDetailsScript = "/cgi-bin/qv_gd";
constexpr int64_t kCheckPageLimit = 64 * 1024;
constexpr size_t kShownCheckPageCharacters = 2000;

constexpr char kConfigurationFailure[] =
    "Failed to validate server configuration!\nPlease check your internet connection and try "
    "again.\nError no: ";
constexpr char kMainServerFailure[] = "Failed to contact main server.\n\nServer error message:\n";
constexpr char kSignInStartFailure[] =
    "Failed to retreive account details!\nPlease check your internet connection and try "
    "again.\nError no: 0003";
constexpr char kSignInReadFailure[] =
    "Failed to retrieve account details!\nPlease check your internet connection and try "
    "again.\nError no: 0004";
constexpr char kDetailsFailure[] =
    "Failed to retreive account details!\nPlease check your internet connection.\nError no: ";
constexpr char kPasswordMismatch[] = "Password not match!";
constexpr char kUnknownUser[] = "Username does not exist!";

// Result numbers of an account reply. The two expiry results can come with a usable account, so
// the sign-in accepts them like kAccountOk, subject to the link check.
constexpr int32_t kAccountOk = 0;
constexpr int32_t kAccountUnknownUser = -221;
constexpr int32_t kAccountWrongPassword = -222;
constexpr int32_t kAccountNotExpired = -223;
constexpr int32_t kAccountExpired = -225;

std::string DisabledAccountText() {
    const std::string support = AppProfile().GetString(kOnlineSection, "SupportEmail");
    return "Your Tarveny Online account is disabled. Please contact " +
           (support.empty() ? std::string("the service's support.") : support);
}

// The first characters of a page, cut at a whole character.
std::string FirstCharacters(const std::string& text, size_t characters) {
    size_t position = 0;
    for (size_t count = 0; count < characters && position < text.size(); ++count) {
        position += Utf8CharacterLength(text, position);
    }
    // substr clamps the count, so a last character that would run past the end still gives no more
    // than the text.
    return text.substr(0, position);
}

// A new empty file of a name no one else has in the scratch folder.
std::string MakeCheckPageFile() {
    std::string name = GetScratchFolder() + "/check-XXXXXX.html";
    // The 5 is the length of ".html", which follows the six X's; mkstemps creates the file and
    // writes the chosen name into the string itself, hence the writable data().
    const int descriptor = ::mkstemps(name.data(), 5);
    if (descriptor < 0) {
        return {};
    }
    ::close(descriptor);
    return name;
}

std::optional<std::string> ReadCheckPageText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    // The text is sized to the limit and then cut to the bytes read: a short file ends the read
    // early without counting as a failure, and an empty file gives an empty text, not nullopt.
    std::string text(static_cast<size_t>(kCheckPageLimit), '\0');
    file.read(text.data(), kCheckPageLimit);
    text.resize(static_cast<size_t>(file.gcount()));
    return text;
}

// Marks the session as inside one of its dialogs for as long as it lives.
class DialogScope {
public:
    explicit DialogScope(bool& flag) : flag_(flag) { flag_ = true; }
    // The flag is cleared, not restored, so scopes must not nest; RunSignInDialog's two dialogs
    // run one after the other.
    ~DialogScope() { flag_ = false; }
    DialogScope(const DialogScope&) = delete;
    DialogScope& operator=(const DialogScope&) = delete;

private:
    bool& flag_;
};

FetcherOptions CheckPageOptions(InternetSessionOptions session) {
    FetcherOptions options;
    options.largestSize = kCheckPageLimit;
    options.acceptAnyStatus = true;
    options.session = std::move(session);
    return options;
}

}  // namespace

ConfigurationFailureTexts SessionConfigurationTexts() {
    const std::string prefix = kConfigurationFailure;
    // The order is that of the struct's fields: no check page gives 0001, a failed start 000111, a
    // failed read 00012 and a missing file 00011.
    return {prefix + "0001", prefix + "000111", prefix + "00012", prefix + "00011",
            kMainServerFailure};
}

template <typename Run>
auto OnlineSession::InDialog(Run&& run) {
    DialogScope scope(inDialog_);
    return run();
}

OnlineSession::OnlineSession(ServerConfigSource& config, AccountDialogs& dialogs,
                             InternetSessionOptions options)
    : config_(config),
      dialogs_(dialogs),
      socket_(options),
      checkPage_(CheckPageOptions(options)) {}

OnlineSession::~OnlineSession() { RemoveCheckFile(); }

int32_t OnlineSession::ValidateServerConfig() { return Step(Sequence::Configuration); }

int32_t OnlineSession::SignIn() { return Step(Sequence::SignIn); }

int32_t OnlineSession::GetAccountDetails(const std::string& userName, const std::string& password) {
    if (inDialog_) {
        return kWorking;
    }
    // The details skip the configuration steps and send at once. The name and password count only
    // in this first call; while a sequence runs, they are ignored and the call steps that sequence
    // on.
    if (state_ == State::Idle) {
        sequence_ = Sequence::AccountDetails;
        errorText_.clear();
        return SendAccountDetails(userName, password);
    }
    return Step(Sequence::AccountDetails);
}

int32_t OnlineSession::Step(Sequence sequence) {
    if (inDialog_) {
        return kWorking;
    }
    switch (state_) {
        case State::Idle:
            // The sequence is taken only when idle: SignIn called during a configuration check
            // steps the check on and returns its result.
            sequence_ = sequence;
            return Begin();
        case State::SendConfiguration:
            return SendConfiguration();
        case State::ReadConfiguration:
            return ReadConfiguration();
        case State::StartCheckPage:
            return StartCheckPage();
        case State::ReadCheckPage:
            return ReadCheckPage();
        case State::SendAccount:
            return SendSignInAccount();
        case State::ReadAccount:
            return sequence_ == Sequence::AccountDetails ? ReadAccountDetails()
                                                         : ReadSignInAccount();
        case State::SignInDialog:
            return RunSignInDialog();
        case State::StatusDialog:
            return RunStatusDialog();
    }
    return Fail("Unknown online session state.");
}

int32_t OnlineSession::Begin() {
    errorText_.clear();
    // Only a sign-in forgets the last account here; a configuration check leaves its credits and
    // expiry readable.
    if (sequence_ == Sequence::SignIn) {
        standing_ = AccountStanding{};
        unlimited_ = false;
    }
    if (!ReadOnlineServerSetting().valid) {
        return Fail(std::string(kInvalidServerSettingText));
    }
    state_ = State::SendConfiguration;
    return kWorking;
}

int32_t OnlineSession::SendConfiguration() {
    const int32_t started = socket_.SendRequestByUserAgent(MainServer(), kConfigurationScript,
                                                           std::to_string(config_.Serial()));
    // A request that cannot start is no error yet: the check page may explain why the server is
    // away.
    state_ = started == AsyncSocket::kStartOk ? State::ReadConfiguration : State::StartCheckPage;
    return kWorking;
}

int32_t OnlineSession::ReadConfiguration() {
    RequestProgress progress;
    if (socket_.DoRequest(progress) != AsyncSocket::kStepOk) {
        state_ = State::StartCheckPage;
        return kWorking;
    }
    if (!progress.done) {
        return kWorking;
    }
    // The size test also keeps front() off an empty reply, and Save runs only when TakeReply
    // replaced the stored configuration.
    const std::string& reply = socket_.GetReplyText();
    // A reply of one character, or one beginning with "0", says the stored one is current.
    if (reply.size() > 1 && reply.front() != '0' && config_.TakeReply(reply)) {
        config_.Save();
    }
    if (sequence_ == Sequence::Configuration) {
        return End(kFinished);
    }
    state_ = State::SendAccount;
    return kWorking;
}

// Each way out of the check page steps ends in Fail, so a sequence that gets here returns kFailed
// even when the page is read well.
int32_t OnlineSession::StartCheckPage() {
    const std::string address = config_.CheckUrl();
    if (address.empty()) {
        return Fail(texts_.noCheckPage);
    }
    // checkFile_ holds the only record of the temporary file's name, so an old file must go before
    // the name is replaced.
    RemoveCheckFile();
    checkFile_ = MakeCheckPageFile();
    if (checkFile_.empty() || !checkPage_.Start(checkFile_, address, 1000)) {
        RemoveCheckFile();
        return Fail(texts_.checkPageStart);
    }
    state_ = State::ReadCheckPage;
    return kWorking;
}

int32_t OnlineSession::ReadCheckPage() {
    bool done = false;
    int32_t percent = 0;
    if (!checkPage_.DoDownload(done, percent)) {
        RemoveCheckFile();
        return Fail(texts_.checkPageRead);
    }
    if (!done) {
        return kWorking;
    }
    // The text must be taken before RemoveCheckFile deletes its file.
    const std::optional<std::string> page = ReadCheckPageText(checkFile_);
    RemoveCheckFile();
    if (!page) {
        return Fail(texts_.checkPageMissing);
    }
    return Fail(texts_.mainServerPrefix + FirstCharacters(*page, kShownCheckPageCharacters));
}

int32_t OnlineSession::SendSignInAccount() {
    // Loaded on each entry, because RunSignInDialog comes back here once an account was created;
    // without automatic login or with a blank field the dialog asks instead.
    const StoredAccount account = LoadStoredAccount();
    if (!account.autoLogin || account.userName.empty() || account.password.empty()) {
        state_ = State::SignInDialog;
        return kWorking;
    }
    if (!SendAccountRequest(account.userName, account.password)) {
        return Fail(kSignInStartFailure);
    }
    state_ = State::ReadAccount;
    return kWorking;
}

int32_t OnlineSession::ReadSignInAccount() {
    RequestProgress progress;
    if (socket_.DoRequest(progress) != AsyncSocket::kStepOk) {
        return Fail(kSignInReadFailure);
    }
    if (!progress.done) {
        return kWorking;
    }
    const AccountReply reply = ParseAccountReply(socket_.GetReplyText());
    // The result matches at most one branch, so AcceptAccount, which changes members, runs at most
    // once. Result 0 leaves expiry to the reply's own flag, the other two settle it. A refused
    // link falls through to the general message: result 0 then shows "0005 Info:0".
    const bool accepted =
        (reply.result == kAccountOk && AcceptAccount(reply, reply.expired == 1)) ||
        (reply.result == kAccountExpired && AcceptAccount(reply, true)) ||
        (reply.result == kAccountNotExpired && AcceptAccount(reply, false));
    if (accepted) {
        state_ = State::StatusDialog;
        return kWorking;
    }
    if (reply.result == kAccountWrongPassword) {
        ShowError(kPasswordMismatch);
    } else if (reply.result == kAccountUnknownUser) {
        ShowError(kUnknownUser);
    } else {
        ShowError("Failed to interpret server answer!\nError no: 0005 Info:" +
                  std::to_string(reply.result));
    }
    state_ = State::SignInDialog;
    return kWorking;
}

int32_t OnlineSession::RunSignInDialog() {
    // The dialog works on a copy, which standing_ takes over only on SignedIn. A sign-up that
    // creates nothing keeps this state, so the next step opens the dialog again.
    AccountStanding standing = standing_;
    switch (InDialog([&] { return dialogs_.RunSignIn(standing); })) {
        case SignInOutcome::SignedIn:
            standing_ = standing;
            state_ = State::StatusDialog;
            return kWorking;
        case SignInOutcome::SignUp:
            if (InDialog([&] { return dialogs_.RunAccountCreation(); }) ==
                AccountCreationOutcome::Created) {
                standing_.expired = false;
                state_ = State::SendAccount;
            }
            return kWorking;
        case SignInOutcome::Cancelled:
            break;
    }
    return End(kCancelled);
}

int32_t OnlineSession::RunStatusDialog() {
    AccountStanding standing = standing_;
    switch (InDialog([&] { return dialogs_.RunAccountStatus(standing); })) {
        case AccountStatusOutcome::ContinueSending:
            standing_ = standing;
            return End(kFinished);
        case AccountStatusOutcome::SignInAsOther:
            state_ = State::SignInDialog;
            return kWorking;
        case AccountStatusOutcome::Cancelled:
            break;
    }
    return End(kCancelled);
}

int32_t OnlineSession::SendAccountDetails(const std::string& userName,
                                          const std::string& password) {
    if (userName.empty() || password.empty()) {
        return Fail("Username or password is empty!\nPlease sign in manually");
    }
    // This path does not pass through Begin, so it tests the server setting itself.
    if (!ReadOnlineServerSetting().valid) {
        return Fail(std::string(kInvalidServerSettingText));
    }
    if (!SendAccountRequest(userName, password)) {
        return Fail(std::string(kDetailsFailure) + "0006");
    }
    state_ = State::ReadAccount;
    return kWorking;
}

int32_t OnlineSession::ReadAccountDetails() {
    RequestProgress progress;
    if (socket_.DoRequest(progress) != AsyncSocket::kStepOk) {
        return Fail(std::string(kDetailsFailure) + "0007");
    }
    if (!progress.done) {
        return kWorking;
    }
    const AccountReply reply = ParseAccountReply(socket_.GetReplyText());
    // Tested before the result, or a result of 0 could accept the account and take the disabled
    // marker as its credits.
    if (reply.credits == AccountReply::kDisabledCredits) {
        return Fail(DisabledAccountText());
    }
    if ((reply.result == kAccountOk && AcceptAccount(reply, reply.expired == 1)) ||
        (reply.result == kAccountNotExpired && AcceptAccount(reply, false))) {
        return End(kFinished);
    }
    if (reply.result == kAccountWrongPassword) {
        return Fail(kPasswordMismatch);
    }
    if (reply.result == kAccountUnknownUser) {
        return Fail(kUnknownUser);
    }
    return Fail("Failed to interpret server answer!\nError code: 0008 Info:" +
                std::to_string(reply.result));
}

bool OnlineSession::SendAccountRequest(const std::string& userName, const std::string& password) {
    const int32_t started = socket_.SendRequestByUserAgent(MainServer(), kAccountDetailsScript,
                                                           userName + "!" + password);
    if (started != AsyncSocket::kStartOk) {
        socket_.Reset();
        return false;
    }
    // Cleared only once the request has started, so a failed start keeps the standing as it was.
    standing_ = AccountStanding{false, 0};
    return true;
}

bool OnlineSession::AcceptAccount(const AccountReply& reply, bool expired) {
    // The link is tested first, so a refused reply changes no member and stores nothing.
    if (!IsValidOnlineHost(reply.link)) {
        return false;
    }
    standing_.expired = expired;
    standing_.credits = reply.credits.value_or(0);
    unlimited_ = reply.extra == 1;
    accountLink_ = reply.link;
    if (storesLink_) {
        SaveAccountLink(reply.link);
        config_.SetHServer(reply.link);
    }
    return true;
}

void OnlineSession::ShowError(const std::string& text) {
    // state_ is still ReadAccount while the message is open; a timer tick let through would enter
    // ReadSignInAccount again.
    InDialog([&] { return Prompt(PromptRequest{PromptKind::Error, text, PromptButtons::Ok}); });
}

int32_t OnlineSession::Fail(const std::string& text) {
    errorText_ = text;
    return End(kFailed);
}

// The one way back to Idle for a running sequence; errorText_ stays for the owner to read until
// the next sequence starts.
int32_t OnlineSession::End(int32_t result) {
    socket_.Reset();
    checkPage_.Close();
    state_ = State::Idle;
    return result;
}

std::string OnlineSession::MainServer() const {
    return OnlineMainServer(ReadOnlineServerSetting(), config_.MainServer());
}

void OnlineSession::RemoveCheckFile() {
    if (!checkFile_.empty()) {
        std::error_code error;
        // The error_code form does not throw on a failed removal, which matters in the destructor.
        std::filesystem::remove(checkFile_, error);
        checkFile_.clear();
    }
}

void OnlineSession::WaitForActivity(std::chrono::milliseconds limit) {
    socket_.WaitForActivity(limit);
    checkPage_.WaitForActivity(limit);
}

}  // namespace tarveny
