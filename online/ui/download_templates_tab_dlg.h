#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "online/content_file_download.h"
#include "ui/dialogs/page_dialog.h"
#include "ui/services/download_page_services.h"

namespace tarveny {

class CBitmapView;
class ContentBrowser;

// Page 6: the maker's download pages shown in the program. Each activation shows the local
// loading page, then the web page of the download kind (theme templates, clip art and
// music, or the music list); a page that fails is replaced by the local error page. A
// content file the user picks on the page is fetched with progress and Cancel, checked and
// installed below the program folder. The page's timer steps both the view's navigation
// and the download while either is under way.
class CDownloadTemplatesTabDlg final : public CPageDialog, public DownloadPageServices {
public:
    static constexpr int32_t kTemplateId = 173;
    static constexpr int32_t kBackId = 1092;
    static constexpr int32_t kRefreshId = 1186;
    static constexpr int32_t kBrowserId = 1198;
    static constexpr int32_t kBannerId = 1187;
    static constexpr int32_t kTimerId = 61;
    static constexpr int32_t kTimerMilliseconds = 50;
    static constexpr int32_t kThemeTemplatesKind = 4;

    explicit CDownloadTemplatesTabDlg(QWidget* mainWindow, FetcherOptions options = {});
    ~CDownloadTemplatesTabDlg() override;

    // DownloadPageServices
    void SetDownloadKind(int32_t kind) override { kind_ = kind; }
    void SetBackPage(int32_t index) override { backPage_ = index; }
    int32_t GetDownloadKind() const { return kind_; }
    int32_t GetBackPage() const { return backPage_; }

    // The web page of a download kind on the maker's site ("Settings"/"WebSite").
    static std::string KindAddress(int32_t kind);
    // The local pages in the CD tools folder.
    static std::string LoadingPagePath();
    static std::string ErrorPagePath();

    std::string GetTitle() const override { return "Download Templates"; }
    void OnActivate() override;
    void UpdateControls() override;
    void Apply() override;
    void Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void OnDestroyPage() override;
    void OnCommand(int32_t id, int32_t code) override;

    // Loads the page of the current kind (also Refresh).
    void Navigate();
    void OnBack();
    // Fetches and installs the content file of that address (a link the user activated);
    // nothing while another download runs.
    void StartDownload(const std::string& address);
    bool IsDownloading() const { return downloading_; }
    // True while the view loads a page or a download runs.
    bool IsBusyOnline() const;
    // Waits at most the limit for the network activity of the view or the download; for
    // tests.
    void WaitForActivity(std::chrono::milliseconds limit);
    ContentBrowser* GetBrowser() const { return browser_; }

protected:
    bool OnInitDialog() override;
    void OnTimer(int32_t id) override;

private:
    void LayoutProgressRow(int32_t right, int32_t bottom);
    void StepDownload();
    void FinishDownload();
    void CancelDownload();
    void EndDownload();
    void KeepTimerWhileBusy();

    FetcherOptions options_;
    ContentFileDownload download_;
    ContentBrowser* browser_ = nullptr;
    CBitmapView* banner_ = nullptr;
    std::string downloadText_;
    int32_t kind_ = kThemeTemplatesKind;
    int32_t backPage_ = 0;
    bool downloading_ = false;
    bool inTimer_ = false;
};

}  // namespace tarveny
