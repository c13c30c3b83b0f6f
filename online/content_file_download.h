#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "online/content_address.h"
#include "online/content_installer.h"
#include "online/internet_file_fetcher.h"

namespace tarveny {

enum class ContentFileDownloadState { Idle, Fetching, Fetched, Failed };

// One content file that the download page fetches and installs, stepped from the page's
// timer. The file is fetched into the scratch folder, then installed by ContentInstaller;
// the page asks the user between the two when the item is already installed.
class ContentFileDownload {
public:
    ContentFileDownload(std::string programFolder, std::string scratchFolder,
                    FetcherOptions options = {});

    // Begins fetching a content file's address. False, with Message() set, when the
    // address cannot be installed or the fetch cannot start.
    bool Start(const std::string& address);
    // One step of the fetch; percent as the fetcher gives it.
    ContentFileDownloadState Step(int32_t& percent);
    ContentFileDownloadState State() const { return state_; }
    // Ends a fetch under way; nothing is installed.
    void Cancel();

    // After the fetch: true when the item would replace an installed one.
    bool IsAlreadyInstalled() const;
    // Installs the fetched file and sets Message(); the fetched file goes either way.
    bool Install();

    // The text to show for the last failure or the install.
    const std::string& Message() const { return message_; }
    // The fetcher's wait for network activity, for the page's worker-free timer.
    void WaitForActivity(std::chrono::milliseconds limit) { fetcher_.WaitForActivity(limit); }

private:
    bool Fail(std::string message);
    void RemoveFetchedFile();

    ContentInstaller installer_;
    std::string fetchedPath_;
    InternetFileFetcher fetcher_;
    std::optional<ContentInstallTarget> target_;
    std::string fileName_;
    ContentFileDownloadState state_ = ContentFileDownloadState::Idle;
    std::string message_;
};

}  // namespace tarveny
