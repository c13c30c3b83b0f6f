#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/net/http_request.h"
#include "core/net/transfer_deadline.h"
#include "core/net/transfer_stall_watch.h"

namespace tarveny {

class InternetSession;

// How a transfer that ended without success failed.
enum class HttpFailure {
    None = 1,
    // No connection to the server was made: the name did not resolve, the connection was
    // refused or timed out, or TLS refused the peer.
    Connection,
    // Connected, but the exchange failed: it stalled, the peer closed early, the response
    // was malformed, a redirect was refused, or the request could not be sent.
    Transfer,
};

// One HTTP or HTTPS request whose response body the caller takes piece by piece. The
// network library pushes the body into a queue that is paused when full, so memory stays
// small whatever the size of the body. A transfer fails when it moves nothing for the
// session's stall time or runs past its overall deadline (InternetSessionOptions). TLS certificates and host names are verified; no
// scheme but http and https is ever used, also after a redirect. One thread at a time.
//
// Two ways to drive it:
// - Blocking: Start, then Read until the body ends; each call waits for the network.
// - Stepped: Begin, then Step from a timer, taking the body with TakeBody; no call waits
//   (WaitForActivity waits a bounded time for tests and worker threads). Each step moves
//   at most kStepBudget bytes in each direction, so a step stays short on a fast line.
class HttpTransfer {
public:
    static constexpr size_t kStepBudget = 64 * 1024;

    enum class State { Running = 1, Finished, Failed };

    // Sends a GET and waits until the first bytes of the final response's body arrived or
    // the transfer ended (the caller's thread blocks meanwhile). Null when the request
    // could not be set up.
    static std::unique_ptr<HttpTransfer> Start(const InternetSession& session,
                                               const std::string& address);
    // Sets the request up without sending anything yet. Null when it could not be set up
    // (no network library, an address the library refuses).
    static std::unique_ptr<HttpTransfer> Begin(const InternetSession& session,
                                               const HttpRequest& request);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // The last response's HTTP status code; 0 when no response came (the server could
    // not be reached, the address or its scheme was refused, verification failed).
    int32_t ResponseCode() const;

    // Fills the destination with the next bytes of the body, waiting for them, and returns
    // their count: less than its size only at the end of the body or before a failure, 0
    // once the whole body was read, nullopt when the transfer failed.
    std::optional<size_t> Read(std::span<uint8_t> destination);

    // One step of a stepped transfer. Finished means the whole response arrived (body bytes
    // may still wait in the queue); Failed means it will not.
    State Step();
    // Moves the queued body bytes to the end of the destination; returns their count.
    size_t TakeBody(std::vector<uint8_t>& destination);
    // Waits at most the limit for network activity, or less when the library's own timers
    // are due; returns at once while the transfer is paused or over.
    void WaitForActivity(std::chrono::milliseconds limit);

    // Bytes of the form file handed to the network so far, and its size (0 for a GET).
    int64_t UploadedBytes() const { return uploaded_; }
    int64_t UploadSize() const;
    // Body bytes received so far, taken or not.
    int64_t ReceivedBytes() const { return received_; }

    HttpFailure Failure() const { return failure_; }
    // The network library's words for the failure; never holds a password, since none is
    // put in an address.
    const std::string& FailureText() const { return failureText_; }

private:
    struct Handles;

    HttpTransfer(std::chrono::milliseconds stallLimit, TransferDeadline deadline);
    bool Configure(const InternetSession& session, const HttpRequest& request);
    bool AttachForm(const HttpFormFile& file);
    // Runs the transfer until body bytes are queued or it ended.
    void WaitForData();
    void Pump();
    // Each step, and each round of a blocking wait, may move kStepBudget bytes each way.
    void StartBudget();
    void Resume();
    void Finish(int code);
    size_t Receive(const char* data, size_t length);
    size_t Send(char* destination, size_t length);
    size_t Queued() const { return queue_.size() - readOffset_; }
    static size_t OnBodyData(char* data, size_t size, size_t count, void* context);
    static size_t OnFormData(char* destination, size_t size, size_t count, void* context);
    static int OnFormSeek(void* context, int64_t offset, int origin);
    static int OnProgress(void* context, int64_t downloadTotal, int64_t downloaded,
                          int64_t uploadTotal, int64_t uploaded);

    std::unique_ptr<Handles> handles_;
    TransferStallWatch stallWatch_;
    TransferDeadline deadline_;
    std::vector<uint8_t> queue_;
    size_t readOffset_ = 0;
    std::span<const uint8_t> formData_;
    int64_t uploaded_ = 0;
    int64_t received_ = 0;
    size_t sentThisStep_ = 0;
    size_t receivedThisStep_ = 0;
    bool paused_ = false;
    bool finished_ = false;
    bool succeeded_ = false;
    HttpFailure failure_ = HttpFailure::None;
    std::string failureText_;
};

}  // namespace tarveny
