#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/net/internet_session.h"
#include "online/online_options.h"

namespace tarveny {

class HttpTransfer;
struct HttpRequest;

// Progress of a request, written by every DoRequest.
struct RequestProgress {
    bool done = false;
    // Of the uploaded file: sent * 100 / total (64-bit), 0 when the total is 0, 100 once a
    // request is done.
    int32_t percent = 0;
    int64_t sent = 0;
    int64_t total = 0;
    // Reply bytes received so far.
    int64_t received = 0;
    // The reply's result number once done is set, 0 before.
    int32_t result = 0;
};

// The client of the online protocol's scripts. A request is started by one call and then
// stepped by DoRequest from the owner's timer until it returns non-zero or sets done; no
// call waits for the network. The fields travel scrambled in the User-Agent line; the
// reply is the text that the server's page frames (online_reply.h).
//
// Requests go to the host on the scheme and port of the setting "Online"/"Server"
// (online_address.h), never follow a redirect (the credentials in the User-Agent would
// go along), and verify TLS peers. Every request uses a fresh connection.
class AsyncSocket {
public:
    // Start results.
    static constexpr int32_t kStartOk = 0;
    // Refused before anything was sent: a host that fails the host check, an invalid
    // server setting, a plain text over 491 bytes.
    static constexpr int32_t kStartFailed = 1;
    static constexpr int32_t kStartNetworkDown = 2;
    static constexpr int32_t kStartNoSocket = 3;

    // Step results; every non-zero one is a failed request.
    static constexpr int32_t kStepOk = 0;
    // Send or receive failure, stall, malformed response; with done set: the reply carried
    // no framed text (a redirect counts as such).
    static constexpr int32_t kStepFailed = 1;
    // No connection: refused, unreachable, timed out, or TLS refused the server.
    static constexpr int32_t kStepConnectFailed = 3;
    static constexpr int32_t kStepBadState = 5;

    explicit AsyncSocket(InternetSessionOptions options = OnlineSessionOptions());
    ~AsyncSocket();
    AsyncSocket(const AsyncSocket&) = delete;
    AsyncSocket& operator=(const AsyncSocket&) = delete;

    // A GET of the script whose User-Agent carries the fields (values joined by "!").
    int32_t SendRequestByUserAgent(std::string_view host, std::string_view path,
                                   std::string_view fields);
    // A POST of the data as the form's file "file" under the file name; copied, so the
    // caller's bytes need not outlive the call.
    int32_t SendMultipartPost(std::string_view host, std::string_view path,
                              std::string_view fileName, std::span<const uint8_t> data,
                              std::string_view fields);
    // A GET of an image whose User-Agent is the product word alone.
    int32_t SendImageGet(std::string_view host, std::string_view path);

    // One step of the request under way.
    int32_t DoRequest(RequestProgress& progress);

    // The reply text of the last completed request, result number included; empty from
    // the start of a request until its reply is cut.
    const std::string& GetReplyText() const { return replyText_; }
    size_t GetReplyLength() const { return replyText_.size(); }

    // Ends the request under way, if any; the reply text stays.
    void Reset();
    bool IsIdle() const;

    // Waits at most the limit for network activity of the request under way; for tests and
    // worker threads, never for the user-interface thread.
    void WaitForActivity(std::chrono::milliseconds limit);

private:
    int32_t Begin(std::string_view host, std::string_view path, HttpRequest request);
    void TakeReplyBytes();
    int32_t Complete(RequestProgress& progress);
    void FillProgress(RequestProgress& progress) const;

    InternetSession session_;
    std::vector<uint8_t> upload_;
    std::unique_ptr<HttpTransfer> transfer_;
    std::string received_;
    std::string replyText_;
    int32_t replyResult_ = 0;
};

}  // namespace tarveny
