/*
 * Streams one address into a file, one piece per step. Start opens the source and the writer, Step
 * reads a piece whose bytes go through OnData to the writer, and OnClose is the one place that
 * commits or drops the file, going by the closing status.
 */
#include "online/url_downloader.h"

#include "core/files/safe_file_writer.h"
#include "platform/trace.h"

namespace tarveny {
namespace {

InternetSessionOptions DownloaderSessionOptions(InternetSessionOptions options) {
    options.userAgent = "Ostrel";
    return options;
}

}  // namespace

UrlDownloader::UrlDownloader(FetcherOptions options)
    : options_(std::move(options)), session_(DownloaderSessionOptions(options_.session)) {}

UrlDownloader::~UrlDownloader() { writer_.reset(); }

bool UrlDownloader::Start(const std::string& targetPath, const std::string& address,
                          int64_t expectedSize) {
    Close();
    targetPath_ = targetPath;
    received_ = 0;
    expectedSize_ = expectedSize;
    committed_ = false;
    SetSource(&session_, address);
    if (Open() != kStatusOk) {
        Close();
        return false;
    }
    return true;
}

bool UrlDownloader::Step(bool& done, int32_t& percent) {
    done = false;
    // The figure is worked out before the read, so it trails by one piece: 50 of 200 expected
    // bytes gives 25, and an expected size of 0 stays at 0.
    percent = expectedSize_ > 0
                  ? static_cast<int32_t>(std::min<int64_t>(received_ * 100 / expectedSize_, INT32_MAX))
                  : 0;
    if (writer_ == nullptr) {
        return false;
    }
    const int32_t status = ReadNext();
    if (status == kStatusOk) {
        return true;
    }
    if (status != kStatusEnd) {
        Trace("UrlDownloader: download failed");
        Close();
        return false;
    }
    // The commit happens inside this close, so committed_ must be read after it; a failed Commit
    // then ends as a failed step.
    UrlReader::Close(kStatusOk);
    done = committed_;
    if (committed_) {
        percent = 100;
    }
    return committed_;
}

void UrlDownloader::Close() { UrlReader::Close(kStatusError); }

int32_t UrlDownloader::OnOpen() {
    writer_ = std::make_unique<SafeFileWriter>(targetPath_);
    return writer_->IsOpen() ? kStatusOk : kStatusCannotOpen;
}

int32_t UrlDownloader::OnData(std::span<const uint8_t> piece) {
    // Counting comes before writing, so the piece that crosses largestSize is refused whole.
    received_ += static_cast<int64_t>(piece.size());
    if (writer_ == nullptr || received_ > options_.largestSize || !writer_->Write(piece)) {
        return kStatusError;
    }
    return kStatusOk;
}

void UrlDownloader::OnClose(int32_t status) {
    committed_ = status == kStatusOk && writer_ != nullptr && writer_->Commit();
    writer_.reset();
}

}  // namespace tarveny
