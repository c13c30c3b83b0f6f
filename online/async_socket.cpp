/*
 * Sends one HTTP request at a time and gathers its reply in steps that the caller drives. The Send
 * methods build a request and hand it to Begin, which drops the earlier transfer and reply.
 * DoRequest is then called until progress.done is set or it returns something other than kStepOk.
 * A non-null transfer_ means that a request is under way; it is released on completion and on
 * failure, and a further DoRequest then gives kStepBadState.
 */
#include "online/async_socket.h"

#include <algorithm>
#include <utility>

#include "core/net/http_transfer.h"
#include "online/online_address.h"
#include "online/online_reply.h"
#include "online/request_scrambler.h"
#include "platform/trace.h"

namespace tarveny {

AsyncSocket::AsyncSocket(InternetSessionOptions options) : session_(std::move(options)) {}

AsyncSocket::~AsyncSocket() = default;

int32_t AsyncSocket::SendRequestByUserAgent(std::string_view host, std::string_view path,
                                            std::string_view fields) {
    const std::string plain = RequestPlainText(fields);
    if (plain.size() > kMaxRequestPlainTextBytes) {
        // Ends an earlier request too, so none is under way after kStartFailed.
        Reset();
        return kStartFailed;
    }
    HttpRequest request;
    request.userAgent = ScrambleRequestText(plain);
    request.headers = {"Content-type: text/html"};
    return Begin(host, path, std::move(request));
}

int32_t AsyncSocket::SendMultipartPost(std::string_view host, std::string_view path,
                                       std::string_view fileName, std::span<const uint8_t> data,
                                       std::string_view fields) {
    const std::string plain = RequestPlainText(fields);
    if (plain.size() > kMaxRequestPlainTextBytes) {
        Reset();
        return kStartFailed;
    }
    // Copied into the member, so the caller's bytes need not outlive this call.
    upload_.assign(data.begin(), data.end());
    HttpRequest request;
    request.userAgent = ScrambleRequestText(plain);
    request.formFile = HttpFormFile{"file", std::string(fileName), upload_};
    return Begin(host, path, std::move(request));
}

int32_t AsyncSocket::SendImageGet(std::string_view host, std::string_view path) {
    HttpRequest request;
    // There are no fields to carry, so the product word goes out unscrambled.
    request.userAgent = std::string(kRequestProductWord);
    request.headers = {"Content-type: image/jpeg"};
    return Begin(host, path, std::move(request));
}

int32_t AsyncSocket::Begin(std::string_view host, std::string_view path, HttpRequest request) {
    transfer_.reset();
    received_.clear();
    replyText_.clear();
    const std::optional<std::string> address =
        path.starts_with('/') ? OnlineRequestUrl(ReadOnlineServerSetting(), host, path)
                              : std::nullopt;
    if (!address) {
        Trace("AsyncSocket: refused a request to a host or address that is not valid");
        return kStartFailed;
    }
    request.address = *address;
    request.redirects = RedirectPolicy::Refuse;
    request.largestBytes = static_cast<int64_t>(kMaxReplyBytes);
    transfer_ = HttpTransfer::Begin(session_, request);
    if (transfer_ == nullptr) {
        // kStartNoSocket tells that the session itself is not ready, kStartFailed that only this
        // request could not start.
        return session_.IsReady() ? kStartFailed : kStartNoSocket;
    }
    return kStartOk;
}

int32_t AsyncSocket::DoRequest(RequestProgress& progress) {
    progress = {};
    if (transfer_ == nullptr) {
        Reset();
        return kStepBadState;
    }
    const HttpTransfer::State state = transfer_->Step();
    // Taken before the state is judged, so a reply that arrived up to its end marker counts even
    // if the transfer has failed since.
    TakeReplyBytes();
    // The reading ends at the end marker, past the read limit, or when the server closed.
    if (state == HttpTransfer::State::Finished || HoldsReplyEndMarker(received_) ||
        received_.size() > kReplyReadLimit) {
        return Complete(progress);
    }
    FillProgress(progress);
    if (state == HttpTransfer::State::Failed) {
        Trace("AsyncSocket: request failed: " + transfer_->FailureText());
        // Must be read before Reset releases the transfer.
        const bool connected = transfer_->Failure() != HttpFailure::Connection;
        Reset();
        return connected ? kStepFailed : kStepConnectFailed;
    }
    return kStepOk;
}

void AsyncSocket::TakeReplyBytes() {
    std::vector<uint8_t> body;
    transfer_->TakeBody(body);
    // The inner minimum keeps the unsigned subtraction from wrapping. Bytes beyond the room are
    // dropped: with room for 10, a body of 25 loses its last 15.
    const size_t room = kMaxReplyBytes - std::min(kMaxReplyBytes, received_.size());
    received_.append(reinterpret_cast<const char*>(body.data()), std::min(room, body.size()));
}

int32_t AsyncSocket::Complete(RequestProgress& progress) {
    const int32_t status = transfer_->ResponseCode();
    // Set before FillProgress, which reports 100 percent for a finished request without an upload.
    progress.done = true;
    FillProgress(progress);
    Reset();
    // A redirect is never followed, and its page is no reply of the script.
    const bool redirected = status >= 300 && status < 400;
    const std::optional<OnlineReply> reply =
        redirected ? std::nullopt : CutOnlineReply(received_);
    if (!reply) {
        // Here progress.done is already true, so callers must test the returned step before it.
        return kStepFailed;
    }
    replyText_ = reply->text;
    progress.result = reply->result;
    return kStepOk;
}

void AsyncSocket::FillProgress(RequestProgress& progress) const {
    progress.sent = transfer_->UploadedBytes();
    progress.total = transfer_->UploadSize();
    progress.received = static_cast<int64_t>(received_.size());
    if (progress.total > 0) {
        // Multiplied before dividing, as 50 of 200 would otherwise give 0 instead of 25.
        progress.percent = static_cast<int32_t>(progress.sent * 100 / progress.total);
    } else {
        progress.percent = progress.done ? 100 : 0;
    }
}

// Leaves received_ and replyText_ alone; Complete cuts the reply after this call, and the caller
// reads it later still.
void AsyncSocket::Reset() { transfer_.reset(); }

bool AsyncSocket::IsIdle() const { return transfer_ == nullptr; }

void AsyncSocket::WaitForActivity(std::chrono::milliseconds limit) {
    if (transfer_ != nullptr) {
        transfer_->WaitForActivity(limit);
    }
}

}  // namespace tarveny
