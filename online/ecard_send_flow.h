#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "online/account_dialogs.h"
#include "online/async_socket.h"
#include "online/ecard_message.h"

namespace tarveny {

class OnlineSession;
class ServerConfigSource;

// The exported movie a card is sent with.
struct ECardMovie {
    // The file name the service keeps it under.
    std::string name;
    std::vector<uint8_t> bytes;
    // The show's modification count: with the sum it tells the service which movie it is.
    int32_t modificationCount = 0;
};

// The sum of the bytes, each 0 to 255, modulo 2^32.
uint32_t SumMovieBytes(std::span<const uint8_t> bytes);

// The sending of the e-card page, stepped once per tick of its timer: the server
// configuration is brought up to date (its check page read when the main server does not
// answer), the service is asked whether it holds the movie already (qv_cs), the movie is
// uploaded to a server of the configuration when it does not (qv_us, other servers tried
// when one fails), and the message is sent to the server that holds it (qv_se). The user
// name and password are read from the stored account at every request. The flow shows
// nothing: the page reports GetErrorText after Failed.
class ECardSendFlow {
public:
    enum class Step { Working = 1, Idle, Sent, Failed };
    // A server of the configuration for the attempt (counted from 1); nothing when the
    // attempts are used up.
    using ServerPicker = std::function<std::optional<std::string>(uint32_t attempt)>;

    // The configuration must outlive the flow.
    ECardSendFlow(ServerConfigSource& config, ServerPicker pickServer,
                  InternetSessionOptions options = OnlineSessionOptions());
    ~ECardSendFlow();
    ECardSendFlow(const ECardSendFlow&) = delete;
    ECardSendFlow& operator=(const ECardSendFlow&) = delete;

    // False while a sending runs.
    bool Start(const ECardMessage& card, ECardMovie movie);
    Step Tick();
    // Ends the sending under way; its connection is closed.
    void Abort();
    bool IsBusy() const { return state_ != State::Idle; }
    const std::string& GetErrorText() const { return errorText_; }
    // Of the movie's upload, 0 to 100.
    int32_t GetPercent() const { return percent_; }
    uint32_t GetMovieSum() const { return movieSum_; }

    // Waits at most the limit for network activity; for tests.
    void WaitForActivity(std::chrono::milliseconds limit);

private:
    enum class State {
        Idle = 1,
        Configuration,
        CheckRemote,
        ReadRemoteCheck,
        PickServer,
        Upload,
        SendMessage,
        ReadMessage,
    };

    Step CheckConfiguration();
    Step SendRemoteCheck();
    Step ReadRemoteCheck();
    Step StartUpload();
    Step ReadUpload();
    Step SendMessage();
    Step ReadMessage();
    // Steps the request until it ends, a step moves nothing, or the tick's time is up;
    // nullopt while it goes on, else whether it ended with a reply.
    std::optional<bool> StepRequest(RequestProgress& progress);
    Step Next(State state);
    Step Fail(std::string text);
    // Ends the sending: the connection closed, the movie dropped.
    void Stop();
    // "sum.count", as the service names the movie's version.
    std::string MovieVersion() const;
    std::string MainServer() const;

    ServerConfigSource& config_;
    ServerPicker pickServer_;
    InternetSessionOptions options_;
    NoAccountDialogs noDialogs_;
    std::unique_ptr<OnlineSession> session_;
    AsyncSocket socket_;
    State state_ = State::Idle;
    ECardMessage card_;
    ECardMovie movie_;
    uint32_t movieSum_ = 0;
    std::string server_;
    uint32_t attempt_ = 0;
    int32_t percent_ = 0;
    std::string errorText_;
};

}  // namespace tarveny
