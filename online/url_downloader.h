#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/net/internet_session.h"
#include "core/net/url_reader.h"
#include "online/internet_file_fetcher.h"

namespace tarveny {

class SafeFileWriter;

// Downloads an address into a file through the URL reader, one piece a step (each step
// waits for its piece). The bytes go to a temporary file beside the target, which replaces
// the target atomically once the whole body arrived within the size limit; any failure,
// Close or destruction removes the temporary file and leaves the target as it was.
class UrlDownloader : public UrlReader {
public:
    explicit UrlDownloader(FetcherOptions options = {});
    ~UrlDownloader() override;

    // Opens the address (waiting for its response); true when it answered 200 and the
    // temporary file could be made. The expected size serves only the percentage.
    bool Start(const std::string& targetPath, const std::string& address, int64_t expectedSize);
    // Reads the next piece. False on failure (the download is then closed); done is set on
    // the step that replaced the target, with percent 100.
    bool Step(bool& done, int32_t& percent);
    // Ends the download under way and removes its temporary file.
    void Close();

protected:
    int32_t OnOpen() override;
    int32_t OnData(std::span<const uint8_t> piece) override;
    void OnClose(int32_t status) override;

private:
    FetcherOptions options_;
    InternetSession session_;
    std::string targetPath_;
    std::unique_ptr<SafeFileWriter> writer_;
    int64_t received_ = 0;
    int64_t expectedSize_ = 0;
    bool committed_ = false;
};

}  // namespace tarveny
