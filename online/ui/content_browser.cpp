// A navigation runs in this order: the page's HTML into a scratch file, a scan of the HTML
// for the pictures it names (no layout, no resource loading), each picture into a scratch
// file and through our picture readers, then the page shown with those pictures. Only then
// does QTextBrowser see the HTML, and it finds every picture in the cache.
#include "online/ui/content_browser.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

#include <filesystem>
#include <set>
#include <system_error>

#include "core/files/file_bytes.h"
#include "core/files/path_names.h"
#include "core/picture/picture.h"
#include "online/content_address.h"
#include "output/print/print_run.h"
#include "platform/prompt_service.h"
#include "platform/shell.h"

#include "ui/mfc/control_factory.h"

namespace tarveny {
namespace {

constexpr auto kContentBrowserStepTime = std::chrono::milliseconds(20);
// Large enough for any picture of a page; larger ones are scaled down as they are read.
constexpr int32_t kContentBrowserLargestPicture = 1600;
constexpr char kContentBrowserPageFile[] = "content-page.html";
constexpr char kContentBrowserImageFile[] = "content-image.tmp";

FetcherOptions ContentBrowserFetcherOptions(FetcherOptions options, int64_t largestSize) {
    options.largestSize = largestSize;
    options.acceptAnyStatus = false;
    return options;
}

// A document that never loads anything, for scanning a page's HTML.
class ContentScanDocument final : public QTextDocument {
protected:
    QVariant loadResource(int /*type*/, const QUrl& /*name*/) override { return {}; }
};

std::string ReadContentBrowserText(const std::string& path, int64_t largest) {
    const std::optional<std::vector<uint8_t>> bytes =
        ReadFileBytes(path, static_cast<size_t>(largest));
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

QImage DecodeContentBrowserPicture(const std::string& path) {
    Picture picture;
    PictureLoadOptions options;
    options.box = {kContentBrowserLargestPicture, kContentBrowserLargestPicture};
    if (!picture.LoadJpegScaled(path, options)) {
        return {};
    }
    return ImageOfPicture(picture);
}

}  // namespace

ContentBrowser::ContentBrowser(QWidget* parent, std::string scratchFolder,
                               std::string loadingPage, std::string errorPage,
                               FetcherOptions options, ContentBrowserLimits limits)
    : QTextBrowser(parent),
      scratchFolder_(std::move(scratchFolder)),
      loadingPage_(std::move(loadingPage)),
      errorPage_(std::move(errorPage)),
      limits_(limits),
      pageFetcher_(ContentBrowserFetcherOptions(options, limits.pageBytes)),
      imageFetcher_(ContentBrowserFetcherOptions(options, limits.imageBytes)) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    // Enter follows the focused link, as in the window's own browser.
    SetWantsReturn(*this, true);
    outsideOpener_ = [](const std::string& address) { ShellOpen(address); };
    connect(this, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& link) { ActivateLink(link); });
}

ContentBrowser::~ContentBrowser() {
    pageFetcher_.Close();
    imageFetcher_.Close();
    std::error_code ignored;
    std::filesystem::remove(JoinPath(scratchFolder_, kContentBrowserPageFile), ignored);
}

void ContentBrowser::OpenLocalPage(const std::string& path) {
    pageFetcher_.Close();
    imageFetcher_.Close();
    state_ = State::Idle;
    ShowPage(ReadContentBrowserText(path, limits_.pageBytes), "file://" + path, {});
}

void ContentBrowser::Navigate(const std::string& address) {
    pageFetcher_.Close();
    imageFetcher_.Close();
    state_ = State::Idle;
    if (address.empty()) {
        ShowPage({}, {}, {});
        return;
    }
    pendingAddress_ = address;
    std::error_code ignored;
    std::filesystem::create_directories(scratchFolder_, ignored);
    if (ClassifyContentLink(address, {}) != ContentLinkAction::Browse ||
        !pageFetcher_.Start(JoinPath(scratchFolder_, kContentBrowserPageFile), address, 0)) {
        FailNavigation();
        return;
    }
    state_ = State::LoadingPage;
    if (navigationStarted_) {
        navigationStarted_();
    }
}

// A tick waits for the network within its budget, so that a picture that comes at once
// takes no extra ticks: two hundred pictures one after the other would otherwise take
// several ticks each.
bool ContentBrowser::Step() {
    const auto end = std::chrono::steady_clock::now() + kContentBrowserStepTime;
    while (state_ != State::Idle) {
        const State before = state_;
        const size_t imageBefore = nextImage_;
        if (state_ == State::LoadingPage) {
            StepPage();
        } else {
            StepImage();
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= end) {
            break;
        }
        if (state_ == before && nextImage_ == imageBefore) {
            WaitForActivity(std::chrono::ceil<std::chrono::milliseconds>(end - now));
        }
    }
    return state_ != State::Idle;
}

void ContentBrowser::WaitForActivity(std::chrono::milliseconds limit) {
    if (state_ == State::LoadingPage) {
        pageFetcher_.WaitForActivity(limit);
    } else if (state_ == State::LoadingImages) {
        imageFetcher_.WaitForActivity(limit);
    }
}

void ContentBrowser::StepPage() {
    bool done = false;
    int32_t percent = 0;
    if (!pageFetcher_.DoDownload(done, percent)) {
        FailNavigation();
        return;
    }
    if (!done) {
        return;
    }
    const std::string pagePath = JoinPath(scratchFolder_, kContentBrowserPageFile);
    pendingHtml_ = ReadContentBrowserText(pagePath, limits_.pageBytes);
    std::error_code ignored;
    std::filesystem::remove(pagePath, ignored);
    pendingImages_ = CollectImageAddresses(pendingHtml_);
    nextImage_ = 0;
    fetchedImages_.clear();
    state_ = State::LoadingImages;
    StartNextImage();
}

void ContentBrowser::StepImage() {
    bool done = false;
    int32_t percent = 0;
    if (!imageFetcher_.DoDownload(done, percent)) {
        // A picture that cannot be had leaves its place empty; the page still shows.
        ++nextImage_;
        StartNextImage();
        return;
    }
    if (done) {
        TakeFetchedImage();
        ++nextImage_;
        StartNextImage();
    }
}

void ContentBrowser::StartNextImage() {
    const std::string imagePath = JoinPath(scratchFolder_, kContentBrowserImageFile);
    while (nextImage_ < pendingImages_.size()) {
        if (imageFetcher_.Start(imagePath, pendingImages_[nextImage_], 0)) {
            return;
        }
        ++nextImage_;
    }
    FinishNavigation();
}

void ContentBrowser::TakeFetchedImage() {
    const std::string imagePath = JoinPath(scratchFolder_, kContentBrowserImageFile);
    QImage image = DecodeContentBrowserPicture(imagePath);
    std::error_code ignored;
    std::filesystem::remove(imagePath, ignored);
    if (!image.isNull()) {
        fetchedImages_[pendingImages_[nextImage_]] = std::move(image);
    }
}

void ContentBrowser::FinishNavigation() {
    state_ = State::Idle;
    ShowPage(pendingHtml_, pendingAddress_, std::move(fetchedImages_));
    pendingHtml_.clear();
    pendingImages_.clear();
    fetchedImages_.clear();
}

void ContentBrowser::FailNavigation() {
    pageFetcher_.Close();
    imageFetcher_.Close();
    pendingHtml_.clear();
    pendingImages_.clear();
    fetchedImages_.clear();
    OpenErrorPage();
}

// The pictures the page names, resolved against it: http(s) only, each once, the first
// ones up to the limit.
std::vector<std::string> ContentBrowser::CollectImageAddresses(const std::string& html) const {
    ContentScanDocument scan;
    scan.setHtml(QString::fromUtf8(html.data(), static_cast<qsizetype>(html.size())));
    std::vector<std::string> addresses;
    std::set<std::string> seen;
    const QUrl base(QString::fromStdString(pendingAddress_));
    for (QTextBlock block = scan.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (!format.isImageFormat()) {
                continue;
            }
            const QUrl source(format.toImageFormat().name());
            const std::string address = base.resolved(source).toString().toStdString();
            if (ClassifyContentLink(address, {}) != ContentLinkAction::Browse ||
                !seen.insert(address).second) {
                continue;
            }
            if (static_cast<int32_t>(addresses.size()) >= limits_.imageCount) {
                return addresses;
            }
            addresses.push_back(address);
        }
    }
    return addresses;
}

void ContentBrowser::ShowPage(const std::string& html, const std::string& address,
                              std::map<std::string, QImage> images) {
    address_ = address;
    images_ = std::move(images);
    setHtml(QString::fromUtf8(html.data(), static_cast<qsizetype>(html.size())));
}

std::string ContentBrowser::Resolve(const QUrl& link) const {
    return QUrl(QString::fromStdString(address_)).resolved(link).toString().toStdString();
}

void ContentBrowser::ActivateLink(const QUrl& link) {
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
        scrollToAnchor(link.fragment());
        return;
    }
    const std::string address = Resolve(link);
    switch (ClassifyContentLink(address, LocalPages())) {
        case ContentLinkAction::Browse:
            if (address.starts_with("file://")) {
                OpenLocalPage(QUrl(QString::fromStdString(address)).toLocalFile().toStdString());
            } else {
                Navigate(address);
            }
            return;
        case ContentLinkAction::Download:
            if (downloadHandler_) {
                downloadHandler_(address);
            }
            return;
        case ContentLinkAction::OpenOutside:
            // Any program may have claimed a scheme; a page from the network never starts
            // one unasked.
            if (Prompt({PromptKind::Question,
                        "This link is opened by another program:\n" + address + "\n\nOpen it?",
                        PromptButtons::YesNo}) == PromptAnswer::Yes) {
                outsideOpener_(address);
            }
            return;
        case ContentLinkAction::Ignore:
            return;
    }
}

// Every answer is a value: QTextDocument reads a local file, or decodes a "data:" address
// itself, when the view answers nothing.
QVariant ContentBrowser::loadResource(int type, const QUrl& name) {
    if (type != QTextDocument::ImageResource) {
        return QString();
    }
    const auto found = images_.find(Resolve(name));
    if (found != images_.end()) {
        return found->second;
    }
    QImage missing(1, 1, QImage::Format_ARGB32);
    missing.fill(Qt::transparent);
    return missing;
}

}  // namespace tarveny
