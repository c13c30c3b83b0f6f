/*
 * Saves the open show and leads the user out of it, to the player or the main menu. The saves
 * build on each other: SaveChangesFromPage checks for changes and calls SaveShowFromPage, which
 * adds the button change to SaveShowWithProgress, and that one hands Save to the page's BusyWork.
 * Each layer wraps the caller's done in its own function, so after a save the innermost steps run
 * first and the caller's last. LeaveShowToMenu uses the bottom layer directly.
 */
#include "ui/services/show_roads.h"

#include <QPointer>

#include <string>

#include "platform/prompt_service.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/dialogs/busy_work.h"
#include "ui/services/app_state.h"
#include "ui/services/main_window_services.h"
#include "ui/services/player_page_services.h"
#include "ui/services/show_document.h"

namespace tarveny {
namespace {

constexpr int32_t kBackToMenuButton = 1185;
constexpr int32_t kBackToPlayBitmap = 369;
const std::string kShowWord = "show";

void Report(const SaveDone& done, bool saved) {
    // Calling an empty std::function throws, and done may be left out by callers.
    if (done) {
        done(saved);
    }
}

// After the show was saved or closed: the player for a saved show, the main menu for a
// new one.
void GoOnToPlayerOrMenu(MainWindowServices& window, ShowDocument& document) {
    if (document.IsNewShow()) {
        window.ShowPage(kMainMenuPage, true);
        return;
    }
    if (PlayerPageServices* player = window.GetPlayAlbumPage()) {
        // The path is set before ShowPage, so the player knows its show when the page appears.
        player->SetPlayMode(document.GetFilePath());
    }
    window.ShowPage(kPlayerPage, true);
}

}  // namespace

void SaveShowWithProgress(CAppDialog& page, SaveDone done) {
    ShowDocument* document = GetShowDocument();
    BusyWork& work = page.GetBusyWork();
    if (document == nullptr || work.IsRunning()) {
        Report(done, false);
        return;
    }
    // The document waits for the save: the page is off and the window layer's timers hold
    // their ticks until it has ended.
    work.Start<bool>(
        [document](const ProgressCallback& progress) {
            // The document's own progress text is replaced by a fixed one, and the result of
            // progress goes back to Save.
            return document->Save([&progress](double fraction, const std::string&) {
                return progress(fraction, "Saving");
            });
        },
        [done = std::move(done)](bool saved) {
            if (!saved) {
                Prompt({PromptKind::Error, "Failed to save the " + kShowWord + " to disk!"});
            } else {
                AppState::SetShowSaved();
            }
            Report(done, saved);
        },
        BusyWorkShares::Document);
}

void SaveShowFromPage(CAppDialog& page, SaveDone done) {
    SaveShowWithProgress(page, [page = QPointer<CAppDialog>(&page), done = std::move(done)](bool saved) {
        // The page may be destroyed before the save ends; the QPointer then reads null, the button
        // is left alone and done still runs.
        if (saved && !page.isNull()) {
            page->SetHoverButtonLook({kBackToMenuButton, kBackToPlayBitmap, "Back to play show"});
        }
        Report(done, saved);
    });
}

bool SaveChangesFromPage(CAppDialog& page, SaveDone done) {
    const ShowDocument* document = GetShowDocument();
    if (document == nullptr || !document->IsModified()) {
        Report(done, true);
        return true;
    }
    SaveShowFromPage(page, [page = QPointer<CAppDialog>(&page), done = std::move(done)](bool saved) {
        if (!page.isNull()) {
            page->update();
        }
        Report(done, saved);
    });
    // False does not mean that done is still to come: if the page's work was already running,
    // done(false) has been called by now.
    return false;
}

void LeaveShowToMenu(CAppDialog& page, std::function<void(bool left)> done) {
    const auto report = [&done](bool left) {
        if (done) {
            done(left);
        }
    };
    MainWindowServices* window = FindMainWindowServices(&page);
    ShowDocument* document = GetShowDocument();
    if (window == nullptr) {
        report(false);
        return;
    }
    if (document == nullptr) {
        window->BroadcastShowClosed();
        window->ShowPage(kMainMenuPage, true);
        report(true);
        return;
    }
    if (!document->IsModified()) {
        window->BroadcastShowClosed();
        GoOnToPlayerOrMenu(*window, *document);
        report(true);
        return;
    }
    const PromptAnswer answer =
        Prompt({PromptKind::Question, "Do you want to save changes to " + kShowWord + "?",
                PromptButtons::YesNo});
    // Any answer other than Yes discards the changes.
    if (answer != PromptAnswer::Yes) {
        // Read before CloseShow, so the choice to reload does not depend on what closing leaves in
        // the document.
        const bool wasNew = document->IsNewShow();
        window->CloseShow();
        if (!wasNew) {
            document->Reload();
        }
        GoOnToPlayerOrMenu(*window, *document);
        report(true);
        return;
    }
    // This moves done away, so report, which refers to it, must not be used from here on. The
    // window and document are held as plain pointers and must outlive the save.
    SaveShowWithProgress(page, [window, document, done = std::move(done)](bool saved) {
        if (saved) {
            window->BroadcastShowClosed();
            GoOnToPlayerOrMenu(*window, *document);
        }
        if (done) {
            done(saved);
        }
    });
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
    // Declining must not leave the other window's show loaded here, so an empty theme show without
    // a default template takes its place.
    document.New(false, 3);
    return false;
}

}  // namespace tarveny
