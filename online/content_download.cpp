/*
 * Carries one content file from its address to the program folder by way of a scratch file. Start
 * maps the address and opens the fetch, Step advances it until the state is Fetched or Failed, and
 * Install reads the scratch file back and hands the bytes to the installer. The target found by
 * Start stays in target_ for the later calls, and Cancel, Fail and Install each remove the scratch
 * file.
 */
#include "online/content_download.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "core/files/file_bytes.h"
#include "core/files/path_names.h"

namespace tarveny {
namespace {

const char kContentNotInstallableText[] = "This file cannot be installed.";

// Overrides these two settings whatever the caller passed, which keeps the fetch limit equal to
// the one Install reads with.
FetcherOptions LimitedContentOptions(FetcherOptions options) {
    options.largestSize = static_cast<int64_t>(kMaxContentFileBytes);
    options.acceptAnyStatus = false;
    return options;
}

}  // namespace

ContentDownload::ContentDownload(std::string programFolder, std::string scratchFolder,
                                 FetcherOptions options)
    : installer_(std::move(programFolder)),
      fetchedPath_(JoinPath(scratchFolder, "content-download.tmp")),
      fetcher_(LimitedContentOptions(std::move(options))) {}

bool ContentDownload::Start(const std::string& address) {
    Cancel();
    message_.clear();
    target_ = MapContentInstallPath(address);
    if (!target_) return Fail(kContentNotInstallableText);
    // Cut before the query, since a slash in there would otherwise be taken for the end of the
    // folder part.
    fileName_ = GetFileName(address.substr(0, address.find_first_of("?#")));
    if (!fetcher_.Start(fetchedPath_, address, 0)) {
        return Fail("Failed to download " + fileName_ + "!");
    }
    state_ = ContentDownloadState::Fetching;
    return true;
}

ContentDownloadState ContentDownload::Step(int32_t& percent) {
    // Outside a fetch the percent is left untouched and the last state is repeated.
    if (state_ != ContentDownloadState::Fetching) return state_;
    bool done = false;
    if (!fetcher_.DoDownload(done, percent)) {
        Fail("Failed to download " + fileName_ + "!");
    } else if (done) {
        state_ = ContentDownloadState::Fetched;
    }
    return state_;
}

void ContentDownload::Cancel() {
    fetcher_.Close();
    RemoveFetchedFile();
    state_ = ContentDownloadState::Idle;
}

bool ContentDownload::IsAlreadyInstalled() const {
    return target_ && installer_.IsInstalled(*target_);
}

bool ContentDownload::Install() {
    if (state_ != ContentDownloadState::Fetched || !target_) return false;
    const std::optional<std::vector<uint8_t>> bytes =
        ReadFileBytes(fetchedPath_, kMaxContentFileBytes);
    // The bytes are in memory by now. Going back to Idle makes a second Install return false until
    // another fetch completes.
    RemoveFetchedFile();
    state_ = ContentDownloadState::Idle;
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

// Returns false so that Start can end with it directly; Step ignores the result and reports the
// state set here.
bool ContentDownload::Fail(std::string message) {
    fetcher_.Close();
    RemoveFetchedFile();
    message_ = std::move(message);
    state_ = ContentDownloadState::Failed;
    return false;
}

void ContentDownload::RemoveFetchedFile() {
    std::error_code ignored;
    std::filesystem::remove(fetchedPath_, ignored);
}

}  // namespace tarveny
