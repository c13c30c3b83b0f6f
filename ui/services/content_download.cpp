/*
 * Downloads one file in small steps on the user-interface thread, driven by a page's timer. Begin
 * creates the session and fetcher, puts the page in progress mode and registers a cancel with
 * AppState. Each Tick then advances one step: wait for the server configuration, start the
 * fetcher, then transfer piece by piece. Success, failure and cancel all finish through End, which
 * undoes what Begin set up.
 */
#include "ui/services/content_download.h"

#include <cctype>

#include "platform/prompt_service.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/mfc/reentry_guard.h"
#include "ui/services/app_state.h"
#include "ui/services/online_services.h"

namespace tarveny {
namespace {

// Answers of ValidateServerConfig; any other value means the check is still going on.
constexpr int32_t kConfigFailed = 0;
constexpr int32_t kConfigValid = 2;

}  // namespace

std::string PercentEncodePath(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char character : text) {
        // The unsigned byte keeps isalnum within its valid range and the shift below non-negative.
        // A space (0x20) becomes %20; a percent sign becomes %25, so text that is already encoded
        // would be encoded twice.
        const auto byte = static_cast<unsigned char>(character);
        if (std::isalnum(byte) != 0 || character == '-' || character == '.' ||
            character == '_' || character == '~' || character == '/') {
            encoded += character;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

ContentDownload::ContentDownload(CAppDialog& page, ContentDownloadTexts texts)
    : page_(page), texts_(std::move(texts)) {}

ContentDownload::~ContentDownload() {
    // The registered cancel captures this object, so it must not outlive it.
    AppState::EndOnlineWork(this);
}

bool ContentDownload::IsOffered() {
    return GetOnlineServices() != nullptr;
}

bool ContentDownload::Begin(const std::string& target, const std::string& remotePath,
                            int64_t expectedSize, const std::string& startText) {
    OnlineServices* services = GetOnlineServices();
    if (services == nullptr || active_) {
        return false;
    }
    session_ = services->MakeSession();
    fetcher_ = services->MakeFetcher();
    if (session_ == nullptr || fetcher_ == nullptr) {
        return false;
    }
    target_ = target;
    remotePath_ = remotePath;
    expectedSize_ = expectedSize;
    started_ = false;
    // Set only once both objects exist: Advance, Fail and Cancel use them without a null check
    // whenever this is true.
    active_ = true;
    page_.BeginProgress(false);
    page_.SetProgress(0, startText);
    AppState::BeginOnlineWork(this, [this] { Cancel(); });
    page_.SetTimer(kTimerId, kTimerMilliseconds);
    return true;
}

ContentDownload::Step ContentDownload::Tick(const std::string& downloadBaseUrl) {
    ReentryGuard guard(inTick_);
    // A nested call advances nothing and answers Going, so only the outer call reports the
    // outcome.
    if (!guard.Entered()) {
        return Step::Going;
    }
    const Step step = Advance(downloadBaseUrl);
    // Only success is ended here, since Fail has already called End.
    if (step == Step::Done) {
        End();
    }
    return step;
}

ContentDownload::Step ContentDownload::Advance(const std::string& downloadBaseUrl) {
    // After a cancel, a late tick lands here and reports Failed without showing a message.
    if (!active_) {
        return Step::Failed;
    }
    if (!started_) {
        const int32_t result = session_->ValidateServerConfig();
        if (result == kConfigFailed) {
            const std::string server = session_->GetErrorText();
            return Fail(server.empty() ? ConnectionMessage()
                                       : "Failed to download " + texts_.kind +
                                             " file.\nServer error message: " + server);
        }
        if (result != kConfigValid) {
            return Step::Going;
        }
        // The base address is joined as it stands, so any slash between the two parts must come
        // from one of them.
        if (!fetcher_->Start(target_, downloadBaseUrl + remotePath_, expectedSize_)) {
            return Fail(ConnectionMessage());
        }
        started_ = true;
        return Step::Going;
    }
    bool done = false;
    int32_t percent = 0;
    if (!fetcher_->DoDownload(done, percent)) {
        return Fail(texts_.transferFailure);
    }
    // Percent becomes a fraction: 45 gives 0.45.
    page_.SetProgress(static_cast<float>(percent) * 0.01f, texts_.progressText);
    return done ? Step::Done : Step::Going;
}

std::string ContentDownload::ConnectionMessage() const {
    return "Failed to download " + texts_.kind +
           " file.\nPlease check that your internet connection is working.";
}

// The progress mode ends before the message, so the page is usable again behind it.
ContentDownload::Step ContentDownload::Fail(const std::string& message) {
    fetcher_->Close();
    End();
    Prompt({PromptKind::Error, message});
    return Step::Failed;
}

void ContentDownload::End() {
    active_ = false;
    page_.KillTimer(kTimerId);
    page_.EndProgress();
    // When the cancel came through AppState, the owner is already cleared and this does nothing.
    AppState::EndOnlineWork(this);
}

void ContentDownload::Cancel() {
    // A cancel after the end must not close the fetcher or end the page's progress a second time.
    if (!active_) {
        return;
    }
    fetcher_->Close();
    End();
}

}  // namespace tarveny
