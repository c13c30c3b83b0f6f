#include "core/net/http_transfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>

#include "core/net/internet_session.h"

namespace tarveny {
namespace {

// Above this many queued bytes the library is paused until the reader caught up.
constexpr size_t kQueueLimit = 64 * 1024;
// The longest single wait for network activity; the library's own timers (connect and
// stall timeouts) shorten it.
constexpr int kPollMilliseconds = 1000;
constexpr const char* kAllowedSchemes = "http,https";

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct MultiDeleter {
    void operator()(CURLM* handle) const { curl_multi_cleanup(handle); }
};

}  // namespace

// The easy handle must leave the multi handle before either is cleaned up.
struct HttpTransfer::Handles {
    std::unique_ptr<CURLM, MultiDeleter> multi{curl_multi_init()};
    std::unique_ptr<CURL, EasyDeleter> easy{curl_easy_init()};
    bool added = false;

    ~Handles() {
        if (added) {
            curl_multi_remove_handle(multi.get(), easy.get());
        }
    }
};

HttpTransfer::HttpTransfer() : handles_(std::make_unique<Handles>()) {}

HttpTransfer::~HttpTransfer() = default;

std::unique_ptr<HttpTransfer> HttpTransfer::Start(const InternetSession& session,
                                                  const std::string& address) {
    if (!session.IsReady()) {
        return nullptr;
    }
    std::unique_ptr<HttpTransfer> transfer(new HttpTransfer());
    if (!transfer->Configure(session, address)) {
        return nullptr;
    }
    transfer->WaitForData();
    return transfer;
}

bool HttpTransfer::Configure(const InternetSession& session, const std::string& address) {
    CURL* easy = handles_->easy.get();
    if (handles_->multi == nullptr || easy == nullptr) {
        return false;
    }
    const InternetSessionOptions& options = session.Options();
    bool ok = true;
    const auto set = [&ok, easy](CURLoption option, auto value) {
        ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK;
    };
    set(CURLOPT_URL, address.c_str());
    set(CURLOPT_PROTOCOLS_STR, kAllowedSchemes);
    set(CURLOPT_REDIR_PROTOCOLS_STR, kAllowedSchemes);
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirects));
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(options.stallTimeout.count()));
    set(CURLOPT_WRITEFUNCTION, &HttpTransfer::OnBodyData);
    set(CURLOPT_WRITEDATA, static_cast<void*>(this));
    if (!options.userAgent.empty()) {
        set(CURLOPT_USERAGENT, options.userAgent.c_str());
    }
    if (options.proxy == ProxyUse::None) {
        set(CURLOPT_PROXY, "");
    }
    if (!ok || curl_multi_add_handle(handles_->multi.get(), easy) != CURLM_OK) {
        return false;
    }
    handles_->added = true;
    return true;
}

int32_t HttpTransfer::ResponseCode() const {
    long code = 0;
    if (curl_easy_getinfo(handles_->easy.get(), CURLINFO_RESPONSE_CODE, &code) != CURLE_OK) {
        return 0;
    }
    return static_cast<int32_t>(code);
}

std::optional<size_t> HttpTransfer::Read(std::span<uint8_t> destination) {
    size_t filled = 0;
    while (filled < destination.size()) {
        WaitForData();
        if (Queued() == 0) {
            break;
        }
        const size_t count = std::min(destination.size() - filled, Queued());
        std::memcpy(destination.data() + filled, queue_.data() + readOffset_, count);
        filled += count;
        readOffset_ += count;
        if (readOffset_ == queue_.size()) {
            queue_.clear();
            readOffset_ = 0;
        }
    }
    // Bytes that came before a failure are handed over; the failure shows on the next read.
    if (filled == 0 && !succeeded_) {
        return std::nullopt;
    }
    return filled;
}

void HttpTransfer::WaitForData() {
    while (Queued() == 0 && !finished_) {
        if (paused_) {
            // Resuming hands the held-back bytes to OnBodyData straight away.
            paused_ = false;
            if (curl_easy_pause(handles_->easy.get(), CURLPAUSE_CONT) != CURLE_OK) {
                finished_ = true;
            }
            continue;
        }
        Pump();
    }
}

void HttpTransfer::Pump() {
    int running = 0;
    if (curl_multi_perform(handles_->multi.get(), &running) != CURLM_OK) {
        finished_ = true;
        return;
    }
    int remaining = 0;
    while (CURLMsg* message = curl_multi_info_read(handles_->multi.get(), &remaining)) {
        if (message->msg == CURLMSG_DONE) {
            finished_ = true;
            succeeded_ = message->data.result == CURLE_OK;
        }
    }
    if (!finished_ && Queued() == 0) {
        curl_multi_poll(handles_->multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
    }
}

size_t HttpTransfer::Receive(const char* data, size_t length) {
    if (Queued() >= kQueueLimit) {
        paused_ = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    queue_.insert(queue_.end(), data, data + length);
    return length;
}

size_t HttpTransfer::OnBodyData(char* data, size_t size, size_t count, void* context) {
    return static_cast<HttpTransfer*>(context)->Receive(data, size * count);
}

}  // namespace tarveny
