#include "ui/services/show_roads.h"

#include <string>

#include "platform/prompt_service.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/services/app_state.h"
#include "ui/services/main_window_services.h"
#include "ui/services/player_page_services.h"
#include "ui/services/show_document.h"

namespace tarveny {
namespace {

constexpr int32_t kBackToMenuButton = 1185;
constexpr int32_t kBackToPlayBitmap = 369;
const std::string kShowWord = "show";

}  // namespace

bool SaveShowWithProgress(CAppDialog& page) {
    ShowDocument* document = GetShowDocument();
    if (document == nullptr) {
        return false;
    }
    page.BeginProgress(false);
    const ProgressCallback forward = page.MakeProgressCallback();
    const bool saved = document->Save(
        [&forward](double fraction, const std::string&) { return forward(fraction, "Saving"); });
    page.EndProgress();
    if (!saved) {
        Prompt({PromptKind::Error, "Failed to save the " + kShowWord + " to disk!"});
        return false;
    }
    AppState::SetShowSaved();
    return true;
}

bool SaveShowFromPage(CAppDialog& page) {
    if (!SaveShowWithProgress(page)) {
        return false;
    }
    page.SetHoverButtonLook({kBackToMenuButton, kBackToPlayBitmap, "Back to play show"});
    return true;
}

bool SaveChangesFromPage(CAppDialog& page) {
    const ShowDocument* document = GetShowDocument();
    if (document == nullptr || !document->IsModified()) {
        return true;
    }
    const bool saved = SaveShowFromPage(page);
    page.update();
    return saved;
}

bool LeaveShowToMenu(CAppDialog& page) {
    MainWindowServices* window = FindMainWindowServices(&page);
    ShowDocument* document = GetShowDocument();
    if (window == nullptr) {
        return false;
    }
    if (document == nullptr) {
        window->BroadcastShowClosed();
        window->ShowPage(kMainMenuPage, true);
        return true;
    }
    if (document->IsModified()) {
        const PromptAnswer answer =
            Prompt({PromptKind::Question, "Do you want to save changes to " + kShowWord + "?",
                    PromptButtons::YesNo});
        if (answer == PromptAnswer::Yes) {
            if (!SaveShowWithProgress(page)) {
                return false;
            }
            window->BroadcastShowClosed();
        } else {
            const bool wasNew = document->IsNewShow();
            window->CloseShow();
            if (!wasNew) {
                document->Reload();
            }
        }
    } else {
        window->BroadcastShowClosed();
    }
    if (document->IsNewShow()) {
        window->ShowPage(kMainMenuPage, true);
        return true;
    }
    if (PlayerPageServices* player = window->GetPlayAlbumPage()) {
        player->SetPlayMode(document->GetFilePath());
    }
    window->ShowPage(kPlayerPage, true);
    return true;
}

bool AcceptShowOpenedElsewhere(ShowDocument& document) {
    if (!document.IsReadOnly()) {
        return true;
    }
    const PromptAnswer answer =
        Prompt({PromptKind::Question,
                "This " + kShowWord + " is open in another window of Tarveny.\n\nOpen it here "
                "read-only? Changes made here are saved as a new " + kShowWord + ".",
                PromptButtons::YesNo});
    if (answer == PromptAnswer::Yes) {
        return true;
    }
    document.New(false, 3);
    return false;
}

}  // namespace tarveny
