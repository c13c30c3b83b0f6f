/*
 * Downloads one HTTP body into a temporary file and swaps it over the target at the end. Start
 * checks the address and target, opens the writer and begins the transfer; the owner then calls
 * DoDownload until it reports done or returns false. The transfer and the writer live and die
 * together: success and failure both end in Close, and a writer dropped without Commit leaves the
 * target as it was.
 */
#include "online/internet_file_fetcher.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "core/files/safe_file_writer.h"
#include "core/net/http_transfer.h"
#include "platform/trace.h"

namespace tarveny {
namespace {

// The target's folder, made when only its last level is missing.
bool FetcherTargetFolderExists(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.parent_path();
    std::error_code error;
    // An empty parent means a bare file name, which lands in the working directory.
    if (folder.empty() || std::filesystem::is_directory(folder, error)) {
        return true;
    }
    std::filesystem::create_directory(folder, error);
    // The folder is tested again instead of trusting the create call, so one that something else
    // made in the meantime also counts.
    return std::filesystem::is_directory(folder, error);
}

}  // namespace

InternetFileFetcher::InternetFileFetcher(FetcherOptions options)
    : options_(std::move(options)), session_(options_.session) {}

InternetFileFetcher::~InternetFileFetcher() { Close(); }

bool InternetFileFetcher::Start(const std::string& targetPath, const std::string& address,
                                int64_t expectedSize) {
    Close();
    std::error_code error;
    // The folder check stands last because it may create a folder, which a refused address must
    // not cause.
    if (!IsHttpAddress(address) || targetPath.empty() ||
        std::filesystem::is_directory(targetPath, error) || !FetcherTargetFolderExists(targetPath)) {
        Trace("InternetFileFetcher: refused an address or target");
        return false;
    }
    writer_ = std::make_unique<SafeFileWriter>(targetPath);
    HttpRequest request;
    request.address = address;
    request.expectedBytes = expectedSize;
    request.largestBytes = options_.largestSize;
    transfer_ = writer_->IsOpen() ? HttpTransfer::Begin(session_, request) : nullptr;
    if (transfer_ == nullptr) {
        Close();
        return false;
    }
    received_ = 0;
    expectedSize_ = expectedSize;
    return true;
}

bool InternetFileFetcher::DoDownload(bool& done, int32_t& percent) {
    done = false;
    percent = 0;
    if (transfer_ == nullptr) {
        return Fail("no transfer under way");
    }
    const HttpTransfer::State state = transfer_->Step();
    std::vector<uint8_t> body;
    // The body is taken before the state is examined, so bytes that arrive with the finishing step
    // are written before Commit. The size check precedes the write, which keeps an oversized chunk
    // out of the file.
    received_ += static_cast<int64_t>(transfer_->TakeBody(body));
    if (received_ > options_.largestSize) {
        return Fail("the body is larger than allowed");
    }
    if (!writer_->Write(body)) {
        return Fail("the temporary file could not be written");
    }
    if (expectedSize_ > 0) {
        // 512 of 2048 expected bytes gives 25; 3000 of 2000 gives 150, since the expected size is
        // only a hint.
        percent = static_cast<int32_t>(std::min<int64_t>(received_ * 100 / expectedSize_, INT32_MAX));
    }
    switch (state) {
        case HttpTransfer::State::Running:
            return true;
        case HttpTransfer::State::Failed:
            return Fail(transfer_->FailureText());
        case HttpTransfer::State::Finished:
            break;
    }
    if (!StatusAccepted()) {
        return Fail("HTTP status " + std::to_string(transfer_->ResponseCode()));
    }
    if (!writer_->Commit()) {
        return Fail("the target could not be replaced");
    }
    done = true;
    percent = 100;
    Close();
    return true;
}

bool InternetFileFetcher::StatusAccepted() const {
    const int32_t status = transfer_->ResponseCode();
    // A 404 passes only with acceptAnyStatus; a code of 0 fails either way.
    return options_.acceptAnyStatus ? status > 0 : status >= 200 && status < 300;
}

bool InternetFileFetcher::Fail(const std::string& why) {
    // Traced before Close, because the text could belong to the transfer that Close destroys.
    Trace("InternetFileFetcher: download failed: " + why);
    Close();
    return false;
}

void InternetFileFetcher::Close() {
    transfer_.reset();
    writer_.reset();
}

void InternetFileFetcher::WaitForActivity(std::chrono::milliseconds limit) {
    if (transfer_ != nullptr) {
        transfer_->WaitForActivity(limit);
    }
}

}  // namespace tarveny
