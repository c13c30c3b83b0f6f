/*
 * Runs one HTTP request on a libcurl multi handle of its own and queues the body until the caller
 * takes it. Begin configures the transfer; after that the caller either blocks in Read or
 * alternates Step, TakeBody and WaitForActivity. Both ways drive Pump, from which libcurl calls
 * back into Receive, Send and OnProgress. These callbacks pause the transfer when the queue or the
 * step's byte budget is full, and Resume lets it go on. Finish records the outcome once, and
 * queued bytes stay readable after it.
 */
#include "core/net/http_transfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>

#include "core/net/internet_session.h"

namespace tarveny {
namespace {

// Above this many queued bytes the library is paused until the reader caught up.
constexpr size_t kQueueLimit = HttpTransfer::kStepBudget;
// The longest single wait of a blocking read for network activity; the library's own
// timers (connect and stall timeouts) shorten it.
constexpr int kBlockingPollMilliseconds = 1000;
// Set for the first address and for redirects alike, so a redirect cannot lead to another scheme
// such as file.
constexpr const char* kAllowedSchemes = "http,https";

// The deleters hand libcurl's objects to unique_ptr, so an early return from Configure still frees
// what was built so far.
struct HttpEasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct HttpMultiDeleter {
    void operator()(CURLM* handle) const { curl_multi_cleanup(handle); }
};
struct HttpMimeDeleter {
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
struct HttpHeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

struct HttpUrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

}  // namespace

bool IsHttpAddress(const std::string& address) {
    std::unique_ptr<CURLU, HttpUrlDeleter> url(curl_url());
    char* scheme = nullptr;
    char* host = nullptr;
    // With no flags set, libcurl does not guess a missing scheme: "example.com/a" fails to parse
    // here.
    const bool parsed = url != nullptr &&
                        curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) == CURLUE_OK &&
                        curl_url_get(url.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
                        curl_url_get(url.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK;
    // `parsed` comes first because both strings may still be null after a failure.
    const bool web = parsed && (std::strcmp(scheme, "http") == 0 ||
                                std::strcmp(scheme, "https") == 0) && host[0] != '\0';
    curl_free(scheme);
    curl_free(host);
    return web;
}

// Members are destroyed in reverse order: the easy handle leaves the multi handle first
// (in the destructor's body), then goes before the form and header list it points at.
struct HttpTransfer::Handles {
    std::unique_ptr<CURLM, HttpMultiDeleter> multi{curl_multi_init()};
    std::unique_ptr<curl_mime, HttpMimeDeleter> form;
    std::unique_ptr<curl_slist, HttpHeaderListDeleter> headers;
    std::unique_ptr<CURL, HttpEasyDeleter> easy{curl_easy_init()};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // Set only after the multi handle accepted the easy one, so the destructor never removes a
    // handle that was not added.
    bool added = false;

    ~Handles() {
        if (added) {
            curl_multi_remove_handle(multi.get(), easy.get());
        }
    }
};

HttpTransfer::HttpTransfer(std::chrono::milliseconds stallLimit, TransferDeadline deadline)
    : handles_(std::make_unique<Handles>()), stallWatch_(stallLimit), deadline_(deadline) {}

// Defined here because destroying handles_ needs the complete Handles type.
HttpTransfer::~HttpTransfer() = default;

std::unique_ptr<HttpTransfer> HttpTransfer::Start(const InternetSession& session,
                                                  const std::string& address) {
    HttpRequest request;
    request.address = address;
    std::unique_ptr<HttpTransfer> transfer = Begin(session, request);
    // Waits for the first body bytes or the end of the transfer. A failed connection therefore
    // still gives a transfer, whose first Read reports the failure; nullptr means only that the
    // setup failed.
    if (transfer != nullptr) {
        transfer->WaitForData();
    }
    return transfer;
}

// Nothing goes over the network yet: the request starts when Step or Read first drives the multi
// handle.
std::unique_ptr<HttpTransfer> HttpTransfer::Begin(const InternetSession& session,
                                                  const HttpRequest& request) {
    if (!session.IsReady()) {
        return nullptr;
    }
    const InternetSessionOptions& options = session.Options();
    std::unique_ptr<HttpTransfer> transfer(new HttpTransfer(
        options.stallTimeout,
        TransferDeadline(options.deadlineFloor, options.deadlineMinimumRate, request.expectedBytes,
                         request.largestBytes)));
    if (!transfer->Configure(session, request)) {
        return nullptr;
    }
    return transfer;
}

// Registers `this` with the callbacks, so the transfer must stay at one address for its whole
// life; Begin creates it on the heap.
bool HttpTransfer::Configure(const InternetSession& session, const HttpRequest& request) {
    CURL* easy = handles_->easy.get();
    if (handles_->multi == nullptr || easy == nullptr) {
        return false;
    }
    const InternetSessionOptions& options = session.Options();
    bool ok = true;
    // After the first failure the remaining options are skipped, and the collected result is
    // tested once before the handle is added.
    const auto set = [&ok, easy](CURLoption option, auto value) {
        ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK;
    };
    set(CURLOPT_ERRORBUFFER, handles_->errorBuffer);
    set(CURLOPT_URL, request.address.c_str());
    set(CURLOPT_PROTOCOLS_STR, kAllowedSchemes);
    set(CURLOPT_REDIR_PROTOCOLS_STR, kAllowedSchemes);
    set(CURLOPT_FOLLOWLOCATION, request.redirects == RedirectPolicy::Follow ? 1L : 0L);
    set(CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirects));
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    set(CURLOPT_NOPROGRESS, 0L);
    set(CURLOPT_XFERINFOFUNCTION, &HttpTransfer::OnProgress);
    set(CURLOPT_XFERINFODATA, static_cast<void*>(this));
    set(CURLOPT_WRITEFUNCTION, &HttpTransfer::OnBodyData);
    set(CURLOPT_WRITEDATA, static_cast<void*>(this));
    const std::string& userAgent =
        request.userAgent.empty() ? options.userAgent : request.userAgent;
    if (!userAgent.empty()) {
        set(CURLOPT_USERAGENT, userAgent.c_str());
    }
    if (!options.caFile.empty()) {
        set(CURLOPT_CAINFO, options.caFile.c_str());
    }
    if (options.proxy == ProxyUse::None) {
        set(CURLOPT_PROXY, "");
    }
    for (const std::string& header : request.headers) {
        // The result goes into a separate pointer: on failure it is null, and the list built so
        // far still belongs to handles_.
        curl_slist* extended = curl_slist_append(handles_->headers.get(), header.c_str());
        if (extended == nullptr) {
            return false;
        }
        // Released first because appending to an existing list returns the same head; reset alone
        // would free the list it had just stored.
        handles_->headers.release();
        handles_->headers.reset(extended);
    }
    if (handles_->headers != nullptr) {
        set(CURLOPT_HTTPHEADER, handles_->headers.get());
    }
    if (request.formFile && !AttachForm(*request.formFile)) {
        return false;
    }
    if (!ok || curl_multi_add_handle(handles_->multi.get(), easy) != CURLM_OK) {
        return false;
    }
    handles_->added = true;
    return true;
}

// The form pulls the file through OnFormData instead of copying it. Its size is given beforehand,
// so libcurl knows the length of the body.
bool HttpTransfer::AttachForm(const HttpFormFile& file) {
    CURL* easy = handles_->easy.get();
    handles_->form.reset(curl_mime_init(easy));
    curl_mimepart* part = handles_->form ? curl_mime_addpart(handles_->form.get()) : nullptr;
    formData_ = file.data;
    return part != nullptr && curl_mime_name(part, file.fieldName.c_str()) == CURLE_OK &&
           curl_mime_filename(part, file.fileName.c_str()) == CURLE_OK &&
           curl_mime_type(part, "application/octet-stream") == CURLE_OK &&
           curl_mime_data_cb(part, static_cast<curl_off_t>(file.data.size()),
                             &HttpTransfer::OnFormData, &HttpTransfer::OnFormSeek, nullptr,
                             this) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_MIMEPOST, handles_->form.get()) == CURLE_OK;
}

// 0 until a response has arrived; after followed redirects, the code of the latest response.
int32_t HttpTransfer::ResponseCode() const {
    long code = 0;
    if (curl_easy_getinfo(handles_->easy.get(), CURLINFO_RESPONSE_CODE, &code) != CURLE_OK) {
        return 0;
    }
    return static_cast<int32_t>(code);
}

int64_t HttpTransfer::UploadSize() const { return static_cast<int64_t>(formData_.size()); }

// Blocks until the destination is full or the transfer has ended. If 40 bytes arrive before a
// failure, a read of 100 returns 40 and the next one nullopt; 0 marks the end of a complete body.
std::optional<size_t> HttpTransfer::Read(std::span<uint8_t> destination) {
    size_t filled = 0;
    while (filled < destination.size()) {
        WaitForData();
        // WaitForData returns with an empty queue only once the transfer is finished, so nothing
        // more can come.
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

HttpTransfer::State HttpTransfer::Step() {
    if (!finished_) {
        StartBudget();
        // A paused transfer stays paused while the queue is full, so a caller of Step has to empty
        // it with TakeBody to go on.
        if (Queued() < kQueueLimit) {
            Resume();
        }
        Pump();
    }
    // Finished and Failed speak of the network only: body bytes may still be queued and have to be
    // taken afterwards.
    if (!finished_) {
        return State::Running;
    }
    return succeeded_ ? State::Finished : State::Failed;
}

// Appends to the destination and keeps what is already in it.
size_t HttpTransfer::TakeBody(std::vector<uint8_t>& destination) {
    const size_t count = Queued();
    destination.insert(destination.end(), queue_.begin() + static_cast<ptrdiff_t>(readOffset_),
                       queue_.end());
    queue_.clear();
    readOffset_ = 0;
    return count;
}

void HttpTransfer::WaitForActivity(std::chrono::milliseconds limit) {
    // A pause is ended by Resume, not by network activity, so waiting here would only delay the
    // next Step.
    if (finished_ || paused_) {
        return;
    }
    curl_multi_poll(handles_->multi.get(), nullptr, 0, static_cast<int>(limit.count()), nullptr);
}

// Each round starts a new budget, so a long upload goes on over several rounds while the queue is
// still empty.
void HttpTransfer::WaitForData() {
    while (Queued() == 0 && !finished_) {
        StartBudget();
        if (paused_) {
            Resume();
            // Resuming may already have filled the queue or ended the transfer, so the loop
            // condition is tested again before pumping.
            continue;
        }
        Pump();
        // Polls only when the network has to act next; after a pause the next round must resume
        // without waiting.
        if (!finished_ && Queued() == 0 && !paused_) {
            curl_multi_poll(handles_->multi.get(), nullptr, 0, kBlockingPollMilliseconds,
                            nullptr);
        }
    }
}

// Has to run before Resume, which may call Receive or Send at once: with the old budget used up
// they would pause again.
void HttpTransfer::StartBudget() {
    sentThisStep_ = 0;
    receivedThisStep_ = 0;
}

void HttpTransfer::Resume() {
    if (paused_) {
        // Resuming may hand held-back bytes to the callbacks straight away.
        paused_ = false;
        // Restarted so that the time spent paused, when no bytes could move, does not count as a
        // stall.
        stallWatch_.Restart();
        if (curl_easy_pause(handles_->easy.get(), CURLPAUSE_CONT) != CURLE_OK) {
            Finish(CURLE_ABORTED_BY_CALLBACK);
        }
    }
}

void HttpTransfer::Pump() {
    int running = 0;
    if (curl_multi_perform(handles_->multi.get(), &running) != CURLM_OK) {
        Finish(CURLE_FAILED_INIT);
        return;
    }
    int remaining = 0;
    // The multi handle holds a single easy handle, so a completion message always belongs to this
    // transfer.
    while (CURLMsg* message = curl_multi_info_read(handles_->multi.get(), &remaining)) {
        if (message->msg == CURLMSG_DONE) {
            Finish(message->data.result);
        }
    }
}

void HttpTransfer::Finish(int code) {
    // The first outcome stands: after a failed Resume, Step still calls Pump, which may report an
    // end of its own.
    if (finished_) {
        return;
    }
    finished_ = true;
    succeeded_ = code == CURLE_OK;
    if (succeeded_) {
        return;
    }
    // A request that never went out means no connection (or no TLS session) was made.
    long requestBytes = 0;
    curl_easy_getinfo(handles_->easy.get(), CURLINFO_REQUEST_SIZE, &requestBytes);
    failure_ = requestBytes > 0 ? HttpFailure::Transfer : HttpFailure::Connection;
    // Our own limits come first: OnProgress ends the transfer by aborting it, and libcurl's text
    // would name only the abort, not which limit was reached.
    failureText_ = deadline_.HasPassed()      ? std::string("the request took longer than its time limit")
                   : stallWatch_.HasStalled() ? std::string("no data moved within the time limit")
                   : handles_->errorBuffer[0] != '\0'
                       ? std::string(handles_->errorBuffer)
                       : std::string(curl_easy_strerror(static_cast<CURLcode>(code)));
}

// Takes a block whole or not at all, since libcurl treats any other count as an error. The limits
// are tested before the block is added, so the queue may pass kQueueLimit by part of one block. A
// refused block is delivered again after Resume.
size_t HttpTransfer::Receive(const char* data, size_t length) {
    if (Queued() >= kQueueLimit || receivedThisStep_ >= kStepBudget) {
        paused_ = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    queue_.insert(queue_.end(), data, data + length);
    receivedThisStep_ += length;
    received_ += static_cast<int64_t>(length);
    return length;
}

size_t HttpTransfer::Send(char* destination, size_t length) {
    const size_t remaining = formData_.size() - static_cast<size_t>(uploaded_);
    // Tested before the budget, so a file whose last byte used the budget up ends here with 0, the
    // end of the data, instead of pausing.
    if (remaining == 0) {
        return 0;
    }
    if (sentThisStep_ >= kStepBudget) {
        paused_ = true;
        return CURL_READFUNC_PAUSE;
    }
    // With 30 bytes of the file left, room for 64 and enough budget, 30 are copied; uploaded_ is
    // also the position of the next read.
    const size_t count = std::min({length, remaining, kStepBudget - sentThisStep_});
    std::memcpy(destination, formData_.data() + uploaded_, count);
    uploaded_ += static_cast<int64_t>(count);
    sentThisStep_ += count;
    return count;
}

size_t HttpTransfer::OnBodyData(char* data, size_t size, size_t count, void* context) {
    return static_cast<HttpTransfer*>(context)->Receive(data, size * count);
}

size_t HttpTransfer::OnFormData(char* destination, size_t size, size_t count, void* context) {
    return static_cast<HttpTransfer*>(context)->Send(destination, size * count);
}

// A result other than 0 makes libcurl abort the transfer, which then reaches Finish as a failure.
int HttpTransfer::OnProgress(void* context, int64_t downloadTotal, int64_t downloaded,
                             int64_t, int64_t uploaded) {
    auto* transfer = static_cast<HttpTransfer*>(context);
    const bool late = transfer->deadline_.Passed(TransferDeadline::Clock::now(), downloadTotal,
                                                 transfer->UploadSize());
    // Both directions are added up, so a long upload without any response yet still counts as
    // movement.
    const bool stalled = transfer->stallWatch_.Stalled(downloaded + uploaded);
    return late || stalled ? 1 : 0;
}

// libcurl rewinds the form when it has to send the body again, for example after some redirects.
// Only absolute positions are taken; one equal to the file's size is valid and makes the next Send
// report the end.
int HttpTransfer::OnFormSeek(void* context, int64_t offset, int origin) {
    auto* transfer = static_cast<HttpTransfer*>(context);
    if (origin != SEEK_SET || offset < 0 ||
        offset > static_cast<int64_t>(transfer->formData_.size())) {
        return CURL_SEEKFUNC_CANTSEEK;
    }
    transfer->uploaded_ = offset;
    return CURL_SEEKFUNC_OK;
}

}  // namespace tarveny
