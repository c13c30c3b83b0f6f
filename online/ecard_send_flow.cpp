/*
 * Sends one e-card as a state machine: Start stores the card and the movie, and each Tick runs the
 * handler of the current state. A handler stays where it is, moves on through Next, or ends the
 * sending through Fail or Stop. The remote check decides the path: a reply naming a server leads
 * straight to the message, while the must-upload number leads through the picker and the upload
 * first. Both paths leave the server that holds the movie in server_, where the message then goes.
 * The requests share socket_, so each is read to its end before the next one starts.
 */
#include "online/ecard_send_flow.h"

#include <numeric>

#include "online/online_address.h"
#include "online/online_reply.h"
#include "online/online_session.h"
#include "online/stored_account.h"

namespace tarveny {
namespace {

constexpr std::string_view kECardRemoteCheckScript = "/cgi-bin/qv_cs";
constexpr std::string_view kECardUploadScript = "/cgi-bin/qv_us";
constexpr std::string_view kECardMessageScript = "/cgi-bin/qv_se";
constexpr std::string_view kECardMessageFileName = "message";
// The result by which the remote check asks for the movie; ReadRemoteCheck tests for it before it
// looks for a server name.
constexpr int32_t kECardMustUpload = -240;
// How long one tick may keep stepping a transfer.
constexpr auto kECardTickBudget = std::chrono::milliseconds(20);

constexpr char kECardConnectionAdvice[] = "\nPlease check your internet connection.\nError code: ";
constexpr char kECardRemoteCheckFailure[] = "Failed to validate remote file!";
constexpr char kECardMessageStartFailure[] = "Failed to negotiate sending message to server!";

ConfigurationFailureTexts ECardConfigurationTexts() {
    const std::string failure =
        "Failed to validate server configuration!\nPlease check your internet "
        "connection.\nError no: ";
    return {failure + "0015", failure + "00152", failure + "00152", failure + "00151",
            "Failed to contact main server. Server error nessage:\n"};
}

// Gives the text between the leading blanks and the next blank: "  host1 ok" gives "host1". Empty
// or all-blank text gives an empty string.
std::string FirstWord(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    size_t begin = 0;
    while (begin < text.size() && isSpace(text[begin])) {
        ++begin;
    }
    size_t end = begin;
    while (end < text.size() && !isSpace(text[end])) {
        ++end;
    }
    return std::string(text.substr(begin, end - begin));
}

// The fields the service identifies the user by; read anew for every request.
std::string AccountFields() {
    const StoredAccount account = LoadStoredAccount();
    return account.userName + "!" + account.password;
}

}  // namespace

uint32_t SumMovieBytes(std::span<const uint8_t> bytes) {
    // The uint32_t start value sets the type of the running sum, so a large movie wraps instead of
    // overflowing a signed number. The bytes 255, 255 and 2 give 512.
    return std::accumulate(bytes.begin(), bytes.end(), uint32_t{0},
                           [](uint32_t sum, uint8_t byte) { return sum + byte; });
}

// The options are copied into options_ before they are moved into the socket, because Start hands
// options_ to a new session for each sending.
ECardSendFlow::ECardSendFlow(ServerConfigSource& config, ServerPicker pickServer,
                             InternetSessionOptions options)
    : config_(config),
      pickServer_(std::move(pickServer)),
      options_(options),
      socket_(std::move(options)) {}

// Defined here because the header only declares OnlineSession, and the unique_ptr needs the whole
// type to delete it.
ECardSendFlow::~ECardSendFlow() = default;

// Only prepares the sending; the first network step comes with the next Tick. While another
// sending runs it returns before touching any field, so that one goes on undisturbed.
bool ECardSendFlow::Start(const ECardMessage& card, ECardMovie movie) {
    if (IsBusy()) {
        return false;
    }
    card_ = card;
    movie_ = std::move(movie);
    // Taken once, while the bytes are at hand. Stop drops the movie but not this sum, so
    // GetMovieSum still answers after the sending has ended.
    movieSum_ = SumMovieBytes(movie_.bytes);
    server_.clear();
    attempt_ = 0;
    percent_ = 0;
    errorText_.clear();
    session_ = std::make_unique<OnlineSession>(config_, noDialogs_, options_);
    session_->SetConfigurationTexts(ECardConfigurationTexts());
    state_ = State::Configuration;
    return true;
}

ECardSendFlow::Step ECardSendFlow::Tick() {
    switch (state_) {
        case State::Idle:
            return Step::Idle;
        case State::Configuration:
            return CheckConfiguration();
        case State::CheckRemote:
            return SendRemoteCheck();
        case State::ReadRemoteCheck:
            return ReadRemoteCheck();
        case State::PickServer:
            return StartUpload();
        case State::Upload:
            return ReadUpload();
        case State::SendMessage:
            return SendMessage();
        case State::ReadMessage:
            return ReadMessage();
    }
    // Reached only by a value outside the enumeration, as each State has its case above.
    return Fail("Unknown sending state.");
}

void ECardSendFlow::Abort() { Stop(); }

// Shared by success, failure and Abort. It leaves errorText_ and percent_ alone, so the page can
// still read them once the flow is idle.
void ECardSendFlow::Stop() {
    socket_.Reset();
    session_.reset();
    // The movie may be large; it is not kept past its sending.
    movie_ = {};
    state_ = State::Idle;
}

ECardSendFlow::Step ECardSendFlow::CheckConfiguration() {
    switch (session_->ValidateServerConfig()) {
        case OnlineSession::kWorking:
            return Step::Working;
        case OnlineSession::kFinished:
            // The session serves the configuration step alone; the requests that follow go through
            // socket_.
            session_.reset();
            return Next(State::CheckRemote);
        default:
            return Fail(session_->GetErrorText());
    }
}

ECardSendFlow::Step ECardSendFlow::SendRemoteCheck() {
    // The fields are joined by "!": user name, password, movie name, version. A byte sum of 512
    // and a modification count of 3 make the version "512.3".
    const std::string fields = AccountFields() + "!" + movie_.name + "!" + MovieVersion();
    if (socket_.SendRequestByUserAgent(MainServer(), kECardRemoteCheckScript, fields) !=
        AsyncSocket::kStartOk) {
        return Fail(std::string(kECardRemoteCheckFailure) + kECardConnectionAdvice + "0017");
    }
    return Next(State::ReadRemoteCheck);
}

ECardSendFlow::Step ECardSendFlow::ReadRemoteCheck() {
    RequestProgress progress;
    const std::optional<bool> replied = StepRequest(progress);
    if (!replied) {
        return Step::Working;
    }
    if (!*replied) {
        return Fail(std::string(kECardRemoteCheckFailure) + kECardConnectionAdvice + "0019");
    }
    const std::string& reply = socket_.GetReplyText();
    if (progress.result == kECardMustUpload) {
        // StartUpload counts up before it asks the picker, so the first server is asked for as
        // attempt 1.
        attempt_ = 0;
        return Next(State::PickServer);
    }
    const std::string word = FirstWord(reply);
    // A reply that starts with no number names the server that holds the movie already.
    if (progress.result == -1 && word != "-1") {
        server_ = word;
        return Next(State::SendMessage);
    }
    return Fail("Failed to interpret server answer!\nError code: 0018 Info:" +
                std::to_string(progress.result));
}

// Takes the next server from the picker and starts the upload there. The picker bounds the
// retries: the sending fails only when it returns nothing.
ECardSendFlow::Step ECardSendFlow::StartUpload() {
    ++attempt_;
    const std::optional<std::string> server = pickServer_(attempt_);
    if (!server) {
        return Fail("Failed to negotiate sending file!" + std::string(kECardConnectionAdvice) +
                    "0020");
    }
    server_ = *server;
    const std::string fields = AccountFields() + "!" + movie_.name + "!" +
                               std::to_string(movie_.bytes.size()) + "!" + MovieVersion() + "!" +
                               std::to_string(CountECardRecipients(card_));
    if (socket_.SendMultipartPost(server_, kECardUploadScript, movie_.name, movie_.bytes,
                                  fields) != AsyncSocket::kStartOk) {
        // The next tick picks again.
        return Step::Working;
    }
    percent_ = 0;
    return Next(State::Upload);
}

ECardSendFlow::Step ECardSendFlow::ReadUpload() {
    RequestProgress progress;
    const std::optional<bool> replied = StepRequest(progress);
    percent_ = progress.percent;
    if (!replied) {
        return Step::Working;
    }
    // A broken connection and a refusal by the server are treated alike: the attempt is spent and
    // the picker is asked for another server.
    if (!*replied || progress.result != 0) {
        return Next(State::PickServer);
    }
    attempt_ = 0;
    return Next(State::SendMessage);
}

// Posts the card's text as the contents of a file. A failure here ends the sending instead of
// trying another server, since the message belongs on the one that holds the movie.
ECardSendFlow::Step ECardSendFlow::SendMessage() {
    const std::string failure = std::string(kECardMessageStartFailure) + kECardConnectionAdvice +
                                "0022";
    // The server named by a reply is used as an address only when it is a plain host.
    if (!IsValidOnlineHost(server_)) {
        return Fail(failure);
    }
    const std::string text = BuildECardMessageText(card_);
    const std::string fields = AccountFields() + "!" + MovieVersion() + "!" +
                               std::to_string(CountECardRecipients(card_));
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    if (socket_.SendMultipartPost(server_, kECardMessageScript, kECardMessageFileName,
                                  std::span<const uint8_t>(bytes, text.size()),
                                  fields) != AsyncSocket::kStartOk) {
        return Fail(failure);
    }
    return Next(State::ReadMessage);
}

ECardSendFlow::Step ECardSendFlow::ReadMessage() {
    RequestProgress progress;
    const std::optional<bool> replied = StepRequest(progress);
    if (!replied) {
        return Step::Working;
    }
    if (!*replied) {
        return Fail("Failed to send message to server!" + std::string(kECardConnectionAdvice) +
                    "0023");
    }
    // Only 0 means that the service took the message; any other number goes into the error text.
    if (progress.result != 0) {
        return Fail("Failed to interpret server answer!\nError code: 0024 Info:" +
                    std::to_string(progress.result));
    }
    Stop();
    return Step::Sent;
}

std::optional<bool> ECardSendFlow::StepRequest(RequestProgress& progress) {
    const auto deadline = std::chrono::steady_clock::now() + kECardTickBudget;
    // No real total is -1, so a first step that moves nothing is not taken for a standstill. With
    // totals of 0, 4096 and 4096 the third step ends the tick.
    int64_t moved = -1;
    while (true) {
        if (socket_.DoRequest(progress) != AsyncSocket::kStepOk) {
            return false;
        }
        if (progress.done) {
            return true;
        }
        const int64_t nowMoved = progress.sent + progress.received;
        // Tested after the step, so every call makes at least one step even when the time is
        // short.
        if (nowMoved == moved || std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        moved = nowMoved;
    }
}

ECardSendFlow::Step ECardSendFlow::Next(State state) {
    state_ = state;
    return Step::Working;
}

ECardSendFlow::Step ECardSendFlow::Fail(std::string text) {
    // The text may be the session's own, so it is taken before the session goes.
    errorText_ = std::move(text);
    Stop();
    return Step::Failed;
}

std::string ECardSendFlow::MovieVersion() const {
    return std::to_string(movieSum_) + "." + std::to_string(movie_.modificationCount);
}

std::string ECardSendFlow::MainServer() const {
    return OnlineMainServer(ReadOnlineServerSetting(), config_.MainServer());
}

void ECardSendFlow::WaitForActivity(std::chrono::milliseconds limit) {
    if (session_ != nullptr) {
        session_->WaitForActivity(limit);
    }
    socket_.WaitForActivity(limit);
}

}  // namespace tarveny
