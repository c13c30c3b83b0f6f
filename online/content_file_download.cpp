/*
 * Moves a single download through the states Idle, Fetching, Fetched and Failed. A successful
 * Start leads to Fetching, repeated Step calls lead to Fetched or Failed, and Install works from
 * Fetched alone. Cancel returns to Idle from any state, and Start calls it first, so one object
 * can serve several downloads in turn. The text for the user is kept in message_, which Start
 * clears.
 */
#include "online/content_file_download.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "core/files/file_bytes.h"
#include "core/files/path_names.h"

namespace tarveny {
namespace {

const char kContentNotInstallableText[] = "This file cannot be installed.";

FetcherOptions LimitedContentOptions(FetcherOptions options) {
    options.largestSize = static_cast<int64_t>(kMaxContentFileBytes);
    options.acceptAnyStatus = false;
    return options;
}

}  // namespace

// The scratch file's name is fixed, so downloads that run at the same time need separate scratch
// folders.
ContentFileDownload::ContentFileDownload(std::string programFolder, std::string scratchFolder,
                                 FetcherOptions options)
    : installer_(std::move(programFolder)),
      fetchedPath_(JoinPath(scratchFolder, "content-download.tmp")),
      fetcher_(LimitedContentOptions(std::move(options))) {}

bool ContentFileDownload::Start(const std::string& address) {
    // Closes an earlier fetch and drops its file before the target and the file name are replaced.
    Cancel();
    message_.clear();
    target_ = MapContentInstallPath(address);
    // Refused here, before the fetcher is asked for anything, when the address has no install
    // path.
    if (!target_) return Fail(kContentNotInstallableText);
    fileName_ = GetFileName(address.substr(0, address.find_first_of("?#")));
    if (!fetcher_.Start(fetchedPath_, address, 0)) {
        return Fail("Failed to download " + fileName_ + "!");
    }
    state_ = ContentFileDownloadState::Fetching;
    return true;
}

ContentFileDownloadState ContentFileDownload::Step(int32_t& percent) {
    if (state_ != ContentFileDownloadState::Fetching) return state_;
    bool done = false;
    if (!fetcher_.DoDownload(done, percent)) {
        Fail("Failed to download " + fileName_ + "!");
    } else if (done) {
        state_ = ContentFileDownloadState::Fetched;
    }
    return state_;
}

void ContentFileDownload::Cancel() {
    fetcher_.Close();
    RemoveFetchedFile();
    state_ = ContentFileDownloadState::Idle;
}

// Answers from the target alone, so it can be asked as soon as Start has mapped the address.
bool ContentFileDownload::IsAlreadyInstalled() const {
    return target_ && installer_.IsInstalled(*target_);
}

bool ContentFileDownload::Install() {
    if (state_ != ContentFileDownloadState::Fetched || !target_) return false;
    const std::optional<std::vector<uint8_t>> bytes =
        ReadFileBytes(fetchedPath_, kMaxContentFileBytes);
    RemoveFetchedFile();
    state_ = ContentFileDownloadState::Idle;
    const ContentInstallResult result =
        bytes ? installer_.Install(*bytes, *target_) : ContentInstallResult::NotInstallable;
    switch (result) {
        case ContentInstallResult::Installed:
            message_ = target_->name + " has been installed.";
            return true;
        case ContentInstallResult::WriteFailed:
            message_ = "Unable to install " + target_->name + "!";
            return false;
        case ContentInstallResult::NotInstallable:
            break;
    }
    message_ = kContentNotInstallableText;
    return false;
}

bool ContentFileDownload::Fail(std::string message) {
    fetcher_.Close();
    RemoveFetchedFile();
    message_ = std::move(message);
    state_ = ContentFileDownloadState::Failed;
    return false;
}

// The error_code form of remove reports trouble without throwing, and a file that is not there is
// no error, so this can be called in any state.
void ContentFileDownload::RemoveFetchedFile() {
    std::error_code ignored;
    std::filesystem::remove(fetchedPath_, ignored);
}

}  // namespace tarveny
