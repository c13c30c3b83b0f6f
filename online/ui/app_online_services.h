#pragma once

#include <memory>

#include "core/net/internet_session.h"
#include "online/online_options.h"
#include "online/ui/account_dialog_windows.h"
#include "ui/services/online_services.h"

namespace tarveny {

class ServerConfigSource;

// The online services the program installs: sessions of the online account over the
// document's server configuration, with the account dialogs as windows, and fetchers of
// the internet file downloads.
class AppOnlineServices final : public OnlineServices {
public:
    // The configuration must outlive the services and every session they made.
    explicit AppOnlineServices(ServerConfigSource& config,
                               InternetSessionOptions options = OnlineSessionOptions());

    std::unique_ptr<OnlineSessionService> MakeSession() override;
    std::unique_ptr<FileFetcherService> MakeFetcher() override;
    void RunUploadDialog(QWidget& parent) override;

private:
    ServerConfigSource& config_;
    InternetSessionOptions options_;
    AccountDialogWindows dialogs_;
};

}  // namespace tarveny
