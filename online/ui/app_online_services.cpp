/*
 * Connects the interfaces the user interface works with to the concrete online session, file
 * fetcher and upload dialog. Two adapters own one session or one fetcher and forward calls to it
 * unchanged. AppOnlineServices creates them on request, handing on the same connection options.
 */
#include "online/ui/app_online_services.h"

#include "online/internet_file_fetcher.h"
#include "online/online_session.h"
#include "online/ui/upload_show_dlg.h"

namespace tarveny {
namespace {

class AppSessionService final : public OnlineSessionService {
public:
    AppSessionService(ServerConfigSource& config, AccountDialogs& dialogs,
                      const InternetSessionOptions& options)
        : session_(config, dialogs, options) {}

    int32_t ValidateServerConfig() override { return session_.ValidateServerConfig(); }
    int32_t SignIn() override { return session_.SignIn(); }
    std::string GetErrorText() const override { return session_.GetErrorText(); }
    bool IsBusy() const override { return session_.IsBusy(); }
    bool IsUnlimited() const override { return session_.IsUnlimited(); }
    int32_t GetCredits() const override { return session_.GetCredits(); }

private:
    OnlineSession session_;
};

class AppFetcherService final : public FileFetcherService {
public:
    // Only the session options are set; the remaining fetcher options keep their defaults.
    explicit AppFetcherService(const InternetSessionOptions& options)
        : fetcher_(FetcherOptions{.session = options}) {}

    bool Start(const std::string& targetPath, const std::string& address,
               int64_t expectedSize) override {
        return fetcher_.Start(targetPath, address, expectedSize);
    }
    bool DoDownload(bool& done, int32_t& percent) override {
        return fetcher_.DoDownload(done, percent);
    }
    void Close() override { fetcher_.Close(); }

private:
    InternetFileFetcher fetcher_;
};

}  // namespace

AppOnlineServices::AppOnlineServices(ServerConfigSource& config, InternetSessionOptions options)
    : config_(config), options_(options), dialogs_(config, options) {}

std::unique_ptr<OnlineSessionService> AppOnlineServices::MakeSession() {
    // Each call makes a separate session owned by the caller, but all are given the same
    // configuration and dialogs by reference.
    return std::make_unique<AppSessionService>(config_, dialogs_, options_);
}

std::unique_ptr<FileFetcherService> AppOnlineServices::MakeFetcher() {
    return std::make_unique<AppFetcherService>(options_);
}

void AppOnlineServices::RunUploadDialog(QWidget& parent) {
    // The dialog lives only for this call, and its result is not passed on.
    CUploadShowDlg dialog(&parent, options_);
    dialog.DoModal();
}

}  // namespace tarveny
