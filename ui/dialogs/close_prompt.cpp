/*
 * Takes a main window from a close request to its closing, or leaves it open.
 * RunMainWindowClosePrompt first ends running jobs and starts over, then checks that closing is
 * allowed and asks about a modified show. A Yes goes through SaveBeforeClosing and, if changes
 * remain, SaveAndClose; the ways that end in closing meet in CloseApproved. Steps that follow a
 * job run as callbacks: they hold the window by QPointer and do nothing once it is gone, while the
 * document is held by plain reference and has to outlive them.
 */
#include "ui/dialogs/close_prompt.h"

#include <QMetaObject>
#include <QPointer>

#include <filesystem>
#include <system_error>

#include "ui/dialogs/app_dialog.h"
#include "ui/dialogs/busy_work.h"
#include "ui/dialogs/confirm_dlg.h"
#include "ui/dialogs/message_dlg.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"
#include "ui/services/main_window_services.h"
#include "ui/services/show_document_access.h"

namespace tarveny {
namespace {

enum class CloseAnswer { Yes = 1, No, Cancel };

using CloseApproval = std::function<void()>;

CloseAnswer AskToSave(CSkinDialog& window, MainWindowServices* services) {
    if (services != nullptr) {
        // Set just while the modal box is up, since DoModal runs an event loop and other events
        // are handled meanwhile.
        services->SetPromptOpen(true);
    }
    CConfirmDlg prompt(&window, ConfirmFlags{.withCancel = true, .secondButton = true});
    prompt.SetMessage(window.GetClosePromptText());
    prompt.DoModal();
    if (services != nullptr) {
        services->SetPromptOpen(false);
    }
    switch (prompt.GetResult()) {
        case IDYES:
            return CloseAnswer::Yes;
        case IDNO:
            return CloseAnswer::No;
        // Anything but a clear Yes or No keeps the window open.
        default:
            return CloseAnswer::Cancel;
    }
}

void ReportFailedSave(CSkinDialog& window) {
    CMessageDlg failure(&window, MessageKind::Error);
    failure.SetMessage(std::string("Failed to save the ") + "show" + " to disk!");
    failure.DoModal();
}

void CloseApproved(CSkinDialog& window, const CloseApproval& approved) {
    if (ShowDocumentAccess* document = GetShowDocumentAccess();
        document != nullptr && document->IsNewShow()) {
        // The error_code overload of remove does not throw on a filesystem error, so a file that
        // is gone or locked does not stop the closing.
        std::error_code ignored;
        std::filesystem::remove(document->GetFilePath(), ignored);
    }
    AppState::CancelOnlineWork();
    if (approved) {
        approved();
    } else {
        // Queued, so that the window closes from the event loop after the current handler has
        // returned.
        QMetaObject::invokeMethod(&window, &QWidget::close, Qt::QueuedConnection);
    }
}

// Saves the show on the window's worker, with its progress display when it has one; then
// closes, or reports a failure and stays.
void SaveAndClose(CSkinDialog& window, ShowDocumentAccess& document, CloseApproval approved) {
    auto* progressWindow = dynamic_cast<CAppDialog*>(&window);
    if (progressWindow == nullptr) {
        // Without a CAppDialog there is no worker: the save runs on the calling thread, and the
        // constant true never asks it to stop.
        if (document.Save([](double, const std::string&) { return true; })) {
            CloseApproved(window, approved);
        } else {
            ReportFailedSave(window);
        }
        return;
    }
    // A save that throws comes back as bool{}, which is false, and is reported as failed.
    progressWindow->GetBusyWork().Start<bool>(
        [&document](const ProgressCallback& progress) { return document.Save(progress); },
        [window = QPointer<CAppDialog>(progressWindow), approved = std::move(approved)](bool saved) {
            if (window.isNull()) {
                return;
            }
            if (saved) {
                CloseApproved(*window, approved);
            } else {
                ReportFailedSave(*window);
            }
        },
        BusyWorkShares::Document);
}

// The window's page saves first (on its own worker); what it leaves unsaved is saved here.
// A page that failed to save has said so itself, and the window stays.
void SaveBeforeClosing(CSkinDialog& window, ShowDocumentAccess& document, CloseApproval approved) {
    const bool pageSaved = window.SaveChanges();
    // Read before waiting: when the callback runs the jobs have ended and the answer would be
    // false.
    const bool pageStartedWork = AnyBusyWorkRunning();
    WhenBusyWorkIdle([window = QPointer<CSkinDialog>(&window), &document, pageSaved, pageStartedWork,
                      approved = std::move(approved)]() mutable {
        if (window.isNull()) {
            return;
        }
        // False with no job started is final and the window stays. False with a job started is
        // not: the window closes if the show is unmodified once the job has ended, and otherwise
        // stays without a second save.
        if (!pageSaved && !pageStartedWork) {
            return;
        }
        if (!document.IsModified()) {
            CloseApproved(*window, approved);
        } else if (pageSaved) {
            SaveAndClose(*window, document, std::move(approved));
        }
    });
}

}  // namespace

void RunMainWindowClosePrompt(CSkinDialog& window, std::function<void()> approved) {
    // Work on a worker (photos being prepared clear the ready flag too) is cancelled
    // before anything is asked.
    if (AnyBusyWorkRunning()) {
        // Starts over from the top once the jobs have ended, so permission and the modified state
        // are read afresh.
        CancelAllBusyWork([window = QPointer<CSkinDialog>(&window), approved = std::move(approved)] {
            if (!window.isNull()) {
                RunMainWindowClosePrompt(*window, approved);
            }
        });
        return;
    }
    MainWindowServices* services = FindMainWindowServices(&window);
    Q_ASSERT_X(services != nullptr, "RunMainWindowClosePrompt", "no main window services");
    if (services != nullptr && !services->IsCloseAllowed()) {
        return;
    }
    ShowDocumentAccess* document = GetShowDocumentAccess();
    if (document != nullptr && document->IsModified()) {
        const CloseAnswer answer = AskToSave(window, services);
        if (answer == CloseAnswer::Cancel) {
            return;
        }
        if (answer == CloseAnswer::Yes) {
            SaveBeforeClosing(window, *document, std::move(approved));
            return;
        }
    }
    // An answer of No arrives here too, and the changes are dropped.
    CloseApproved(window, approved);
}

}  // namespace tarveny
