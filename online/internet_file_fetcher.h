#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "core/net/internet_session.h"
#include "online/online_options.h"

namespace tarveny {

class HttpTransfer;
class SafeFileWriter;

struct FetcherOptions {
    // A body longer than this fails the download.
    int64_t largestSize = 64 * 1024 * 1024;
    // Keep the body whatever the HTTP status; without it only a 2xx status succeeds. The
    // server's check page is read this way, since its error page is the message.
    bool acceptAnyStatus = false;
    InternetSessionOptions session = DownloadSessionOptions();
};

// Fetches one http or https address into a local file, stepped from the owner's timer: no
// call waits for the network. The body goes to a temporary file of its own beside the
// target, which replaces the target only when the whole body arrived with an accepted
// status within the size limit. A failed, closed or abandoned download removes its
// temporary file and never touches the target. Redirects are followed (at most 10, to
// http and https only). The object is reused for the next transfer.
class InternetFileFetcher {
public:
    explicit InternetFileFetcher(FetcherOptions options = {});
    ~InternetFileFetcher();
    InternetFileFetcher(const InternetFileFetcher&) = delete;
    InternetFileFetcher& operator=(const InternetFileFetcher&) = delete;

    // Begins a transfer, ending the one under way. Fails at once only for an address that
    // is not http or https, a target that is a folder, or a target folder that is missing
    // and cannot be made (only the last level is created); the network is reached in the
    // steps. The expected size serves only the percentage.
    bool Start(const std::string& targetPath, const std::string& address, int64_t expectedSize);

    // One step. False when the transfer failed or none is under way (the fetcher is then
    // closed). done is set on the step that completed the target; percent is received *
    // 100 / expected size (0 without an expected size; it may pass 100), exactly 100 at
    // the end.
    bool DoDownload(bool& done, int32_t& percent);

    // Ends the transfer under way and removes its temporary file.
    void Close();
    bool IsOpen() const { return transfer_ != nullptr; }

    // Waits at most the limit for network activity; for tests and worker threads.
    void WaitForActivity(std::chrono::milliseconds limit);

private:
    bool Fail(const std::string& why);
    bool StatusAccepted() const;

    FetcherOptions options_;
    InternetSession session_;
    std::unique_ptr<HttpTransfer> transfer_;
    std::unique_ptr<SafeFileWriter> writer_;
    int64_t received_ = 0;
    int64_t expectedSize_ = 0;
};

}  // namespace tarveny
