#pragma once

#include <QImage>
#include <QTextBrowser>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "online/internet_file_fetcher.h"

namespace tarveny {

// What one page may bring in: its HTML, how many pictures and how large each picture file.
struct ContentBrowserLimits {
    int64_t pageBytes = 1 << 20;
    int32_t imageCount = 200;
    int64_t imageBytes = 1 << 20;
};

// The download page's web view: plain HTML (tables, fonts, pictures, links, no scripts)
// drawn by QTextBrowser. Navigation never waits: Navigate starts fetching the page, and the
// owner's timer calls Step, which brings the HTML, then the pictures the page names (each
// decoded by our picture readers), then shows the page. The view itself reads nothing:
// loadResource answers only from the pictures fetched for the page shown.
//
// A page that cannot be loaded (no connection, an error status, over a limit) is replaced
// by the error page. Links: http(s) pages and the local pages are shown here, content
// files go to the download handler, scripts and other local files are ignored. A link of
// any other scheme (mail, shares, remote shells, a program's own handler) goes to the
// desktop only when the user says yes to it.
class ContentBrowser final : public QTextBrowser {
public:
    enum class State { Idle = 1, LoadingPage, LoadingImages };

    // The scratch folder takes the fetched files while they are read; the local pages are
    // the only files the view opens (the first two: the loading and the error page).
    ContentBrowser(QWidget* parent, std::string scratchFolder, std::string loadingPage,
                   std::string errorPage, FetcherOptions options = {},
                   ContentBrowserLimits limits = {});
    ~ContentBrowser() override;

    // Shows a local page at once; an unreadable one shows empty.
    void OpenLocalPage(const std::string& path);
    void OpenLoadingPage() { OpenLocalPage(loadingPage_); }
    void OpenErrorPage() { OpenLocalPage(errorPage_); }
    // Starts loading an http(s) address, ending the navigation under way; an empty address
    // shows an empty page, any other the error page.
    void Navigate(const std::string& address);
    // One step of the navigation under way: network work until it waits or about 20 ms
    // pass. False once nothing is under way.
    bool Step();
    bool IsNavigating() const { return state_ != State::Idle; }
    State GetState() const { return state_; }
    // Waits at most the limit for network activity; for tests.
    void WaitForActivity(std::chrono::milliseconds limit);

    // Shows the HTML as the page at that address with the pictures already fetched for it
    // (by resolved address).
    void ShowPage(const std::string& html, const std::string& address,
                  std::map<std::string, QImage> images);
    // The address of the page shown; "file://" and the path for a local page.
    const std::string& CurrentAddress() const { return address_; }
    const std::map<std::string, QImage>& ShownImages() const { return images_; }

    // Called with the absolute address of a content file link the user activated.
    void SetDownloadHandler(std::function<void(const std::string&)> handler) {
        downloadHandler_ = std::move(handler);
    }
    // Hands a link of another scheme, once the user agreed, to the desktop (ShellOpen
    // unless replaced).
    void SetOutsideOpener(std::function<void(const std::string&)> opener) {
        outsideOpener_ = std::move(opener);
    }
    // Called when a navigation starts loading, so that the owner's timer runs.
    void SetNavigationStartedHandler(std::function<void()> handler) {
        navigationStarted_ = std::move(handler);
    }
    // What activating the link would do, then does it; relative links resolve against the
    // page shown.
    void ActivateLink(const QUrl& link);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void StepPage();
    void StepImage();
    void StartNextImage();
    void TakeFetchedImage();
    void FinishNavigation();
    void FailNavigation();
    std::vector<std::string> CollectImageAddresses(const std::string& html) const;
    std::string Resolve(const QUrl& link) const;
    std::vector<std::string> LocalPages() const { return {loadingPage_, errorPage_}; }

    std::string scratchFolder_;
    std::string loadingPage_;
    std::string errorPage_;
    ContentBrowserLimits limits_;
    InternetFileFetcher pageFetcher_;
    InternetFileFetcher imageFetcher_;
    State state_ = State::Idle;
    std::string address_;
    std::string pendingAddress_;
    std::string pendingHtml_;
    std::vector<std::string> pendingImages_;
    size_t nextImage_ = 0;
    std::map<std::string, QImage> fetchedImages_;
    std::map<std::string, QImage> images_;
    std::function<void(const std::string&)> downloadHandler_;
    std::function<void(const std::string&)> outsideOpener_;
    std::function<void()> navigationStarted_;
};

}  // namespace tarveny
