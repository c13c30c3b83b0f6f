// The main window's first timer tick, in this order: maximise when the profile asks for it
// (and compute where the window goes when it leaves that state), the welcome box on a first
// start or else the tip of the day, "FirstTimeRun" := 0, the page container enabled, the
// show of the command line played. A tick that arrives while the tick's own boxes are open
// is dropped; the guard clears on every path.
#include <string>

#include "app/quintaloe_dlg.h"
#include "app/window_geometry.h"
#include "pages/welcome_dlg.h"
#include "platform/profile.h"
#include "platform/prompt_service.h"
#include "resources/strings/string_resources.h"
#include "ui/controls/page_container.h"
#include "ui/services/app_state.h"
#include "ui/services/show_document.h"
#include "ui/services/show_roads.h"

namespace tarveny {
namespace {

std::string& SeedingFailureFolder() {
    static std::string folder;
    return folder;
}

// Clears the tick guard however the tick ends.
class TickGuard {
public:
    explicit TickGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~TickGuard() { flag_ = false; }
    TickGuard(const TickGuard&) = delete;
    TickGuard& operator=(const TickGuard&) = delete;

private:
    bool& flag_;
};

}  // namespace

void SetSeedingFailure(const std::string& folder) {
    SeedingFailureFolder() = folder;
}

void CQuintaloeDlg::OnTimer(int32_t id) {
    if (inTimer_) {
        return;
    }
    TickGuard guard(inTimer_);
    if (id == kStartupTimerId) {
        RunStartupTick();
    }
    CAppDialog::OnTimer(id);
}

void CQuintaloeDlg::RunStartupTick() {
    if (AppState::IsStartMaximizedPending()) {
        MaximizeAtStart();
    }
    KillTimer(kStartupTimerId);
    ShowWelcomeOrTip();
    AppProfile().SetInt("GUI", "FirstTimeRun", 0);
    container_->setEnabled(true);
    WarnAboutSeeding();
    if (AppState::HasStartupShow()) {
        PlayStartupShow();
    }
}

void CQuintaloeDlg::MaximizeAtStart() {
    AppState::ClearStartMaximizedPending();
    Maximize();
    SetRestoreRect(ComputeFirstTickRestoreRect(AppProfile(), AvailableScreenRect(),
                                               GetMinimumWidth(), GetMinimumHeight()));
}

void CQuintaloeDlg::ShowWelcomeOrTip() {
    Profile& profile = AppProfile();
    if (profile.GetInt("Settings", "Welcome", 1) == 1) {
        CWelcomeDlg welcome(this);
        welcome.DoModal();
        if (welcome.IsDoNotShowAgain()) {
            profile.SetInt("Settings", "Welcome", 0);
        }
        return;
    }
    if (profile.GetInt("Settings", "Tips", 1) != 0) {
        ShowTipOfTheDay();
    }
}

void CQuintaloeDlg::ShowTipOfTheDay() {
    PromptRequest tip;
    tip.kind = PromptKind::Tip;
    tip.caption = "Tips of the day";
    tip.text = LoadStringResource(kFirstTipOfTheDay + random_.Next() % kTipOfTheDayCount);
    tip.buttons = PromptButtons::Close;
    tip.checkLabel = "Do not show up again next time";
    const PromptReply reply = PromptWithReply(tip);
    AppProfile().SetInt("Settings", "Tips", reply.checked ? 0 : 1);
}

void CQuintaloeDlg::WarnAboutSeeding() {
    std::string& folder = SeedingFailureFolder();
    if (folder.empty()) {
        return;
    }
    Prompt({PromptKind::Warning,
            "Some of Tarveny's content could not be installed into " + folder});
    folder.clear();
}

void CQuintaloeDlg::PlayStartupShow() {
    const std::string path = AppState::GetStartupShow();
    ShowDocument* document = GetShowDocument();
    if (document == nullptr || !document->Load(path)) {
        Prompt({PromptKind::Error, "Failed to open your show"});
        return;
    }
    if (!AcceptShowOpenedElsewhere(*document)) {
        AppState::ClearStartupShow();
        return;
    }
    PlayAlbum(path);
    AppState::ClearStartupShow();
}

}  // namespace tarveny
