#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tarveny {

class CAppDialog;
class FileFetcherService;
class OnlineSessionService;

// What a page tells the user about one kind of download.
struct ContentDownloadTexts {
    // "template" or "music": in "Failed to download <kind> file."
    std::string kind;
    // The progress text while bytes arrive.
    std::string progressText;
    // The message when a step of the transfer fails.
    std::string transferFailure;
};

// A page's download of a template or a song from the maker's server, stepped once per
// tick of the page's timer 18: first the server configuration of an online session, then
// the transfer of the file to its target. While it runs the page is in progress mode and
// the program's close box waits (Ready cleared). Failures are reported to the user; the
// fetcher writes its target only when the transfer is complete.
class ContentDownload {
public:
    enum class Step { Going = 1, Failed, Done };
    static constexpr int32_t kTimerId = 18;
    static constexpr int32_t kTimerMilliseconds = 100;

    ContentDownload(CAppDialog& page, ContentDownloadTexts texts);
    ~ContentDownload();
    ContentDownload(const ContentDownload&) = delete;
    ContentDownload& operator=(const ContentDownload&) = delete;

    // Offered only with the online services installed.
    static bool IsOffered();
    // Starts a download of the path below the download base address (its parts already
    // percent-encoded) into the target: progress mode with the text, the timer started.
    // False without online services.
    bool Begin(const std::string& target, const std::string& remotePath, int64_t expectedSize,
               const std::string& startText);
    // One step (a tick that arrives inside the handling of another is dropped: Going). At
    // the end, failed or done, the timer stops and the page leaves its progress mode.
    Step Tick(const std::string& downloadBaseUrl);
    // Ends the download and the progress mode; the target is left as it was.
    void Cancel();
    bool IsActive() const { return active_; }
    const std::string& GetTarget() const { return target_; }

private:
    Step Fail(const std::string& message);
    Step Advance(const std::string& downloadBaseUrl);
    void End();
    std::string ConnectionMessage() const;

    CAppDialog& page_;
    ContentDownloadTexts texts_;
    std::unique_ptr<OnlineSessionService> session_;
    std::unique_ptr<FileFetcherService> fetcher_;
    std::string target_;
    std::string remotePath_;
    int64_t expectedSize_ = 0;
    bool started_ = false;
    bool active_ = false;
    bool inTick_ = false;
};

// The text with every byte but letters, digits and "-._~/" percent-encoded.
std::string PercentEncodePath(const std::string& text);

}  // namespace tarveny
