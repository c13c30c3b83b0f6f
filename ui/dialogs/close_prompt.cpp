#include "ui/dialogs/close_prompt.h"

#include <QMetaObject>

#include <filesystem>
#include <system_error>

#include "ui/dialogs/app_dialog.h"
#include "ui/dialogs/confirm_dlg.h"
#include "ui/dialogs/message_dlg.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"
#include "ui/services/main_window_services.h"
#include "ui/services/show_document_access.h"

namespace tarveny {
namespace {

enum class CloseAnswer { Yes = 1, No, Cancel };

CloseAnswer AskToSave(CSkinDialog& window, MainWindowServices* services) {
    if (services != nullptr) {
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
        default:
            return CloseAnswer::Cancel;
    }
}

// Saves the show through the window's progress display when it has one.
bool SaveShow(CSkinDialog& window, ShowDocumentAccess& document) {
    auto* progressWindow = dynamic_cast<CAppDialog*>(&window);
    if (progressWindow == nullptr) {
        return document.Save([](double, const std::string&) { return true; });
    }
    progressWindow->BeginProgress(false);
    const bool saved = document.Save(progressWindow->MakeProgressCallback());
    progressWindow->EndProgress();
    return saved;
}

bool SaveBeforeClosing(CSkinDialog& window, ShowDocumentAccess& document) {
    // A page that failed to save has said so itself.
    if (!window.SaveChanges()) {
        return false;
    }
    if (!document.IsModified() || SaveShow(window, document)) {
        return true;
    }
    CMessageDlg failure(&window, MessageKind::Error);
    failure.SetMessage(std::string("Failed to save the ") + "show" + " to disk!");
    failure.DoModal();
    return false;
}

}  // namespace

bool RunMainWindowClosePrompt(CSkinDialog& window) {
    MainWindowServices* services = FindMainWindowServices(&window);
    Q_ASSERT_X(services != nullptr, "RunMainWindowClosePrompt", "no main window services");
    if (services != nullptr && !services->IsCloseAllowed()) {
        return false;
    }
    ShowDocumentAccess* document = GetShowDocumentAccess();
    if (document != nullptr && document->IsModified()) {
        const CloseAnswer answer = AskToSave(window, services);
        if (answer == CloseAnswer::Cancel) {
            return false;
        }
        if (answer == CloseAnswer::Yes && !SaveBeforeClosing(window, *document)) {
            return false;
        }
    }
    if (document != nullptr && document->IsNewShow()) {
        std::error_code ignored;
        std::filesystem::remove(document->GetFilePath(), ignored);
    }
    AppState::CancelOnlineWork();
    QMetaObject::invokeMethod(&window, &QWidget::close, Qt::QueuedConnection);
    return true;
}

}  // namespace tarveny
