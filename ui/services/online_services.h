#pragma once

#include <cstdint>
#include <memory>
#include <string>

class QWidget;

namespace tarveny {

// The online account's session as the pages step it from their timers: the operations of
// the online session, with its results (0 failed, 1 going on, 2 done, 3 cancelled).
class OnlineSessionService {
public:
    virtual ~OnlineSessionService() = default;
    virtual int32_t ValidateServerConfig() = 0;
    virtual int32_t SignIn() = 0;
    virtual std::string GetErrorText() const = 0;
    virtual bool IsBusy() const = 0;
    virtual bool IsUnlimited() const = 0;
    virtual int32_t GetCredits() const = 0;
};

// A download as the pages step it: the operations of the internet file fetcher.
class FileFetcherService {
public:
    virtual ~FileFetcherService() = default;
    virtual bool Start(const std::string& targetPath, const std::string& address,
                       int64_t expectedSize) = 0;
    // One step; false on failure. done is set at the end, percent tells how far it got.
    virtual bool DoDownload(bool& done, int32_t& percent) = 0;
    virtual void Close() = 0;
};

// Makes the sessions and fetchers the pages own. Installed by the application once the
// account dialogs exist; without it the pages hide what needs the online account.
class OnlineServices {
public:
    virtual ~OnlineServices() = default;
    virtual std::unique_ptr<OnlineSessionService> MakeSession() = 0;
    virtual std::unique_ptr<FileFetcherService> MakeFetcher() = 0;
    // Runs the upload dialog ("Make show available online") modally over the parent, on
    // the edited show; nothing where the program has none.
    virtual void RunUploadDialog(QWidget& /*parent*/) {}
};

// The installed services; nullptr when none.
OnlineServices* GetOnlineServices();
void SetOnlineServices(OnlineServices* services);

}  // namespace tarveny
