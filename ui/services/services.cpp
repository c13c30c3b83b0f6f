// The process-wide registrations of the neighbouring services.
#include <QWidget>

#include <atomic>

#include "ui/dialogs/page_dialog.h"
#include "ui/services/main_window_services.h"
#include "ui/services/photo_image_changes.h"
#include "ui/services/online_services.h"
#include "ui/services/show_document.h"
#include "ui/services/show_document_access.h"

namespace tarveny {
namespace {
// These pointers own nothing: whoever registers an object must replace it, or set nullptr, before
// destroying it.
MainWindowServices* registeredMainWindow = nullptr;
ShowDocumentAccess* registeredDocument = nullptr;
ShowDocument* registeredShowDocument = nullptr;
OnlineServices* registeredOnline = nullptr;
std::atomic<uint64_t> photoImageChanges{0};
}  // namespace

// The dynamic_cast gives nullptr when the page does not implement DownloadPageServices, so callers
// have to check.
DownloadPageServices* MainWindowServices::GetDownloadTemplatesPage() {
    return dynamic_cast<DownloadPageServices*>(GetPage(kDownloadPage));
}

// Starts at the widget itself and climbs its parents, so a page gets the main window it sits in. A
// null widget, or one with no such ancestor, falls back to the registered window, which may be
// nullptr.
MainWindowServices* FindMainWindowServices(const QWidget* from) {
    for (const QWidget* window = from; window != nullptr; window = window->parentWidget()) {
        if (auto* services = dynamic_cast<MainWindowServices*>(const_cast<QWidget*>(window))) {
            return services;
        }
    }
    return registeredMainWindow;
}

void SetMainWindowServices(MainWindowServices* services) {
    registeredMainWindow = services;
}

ShowDocumentAccess* GetShowDocumentAccess() {
    return registeredDocument;
}

void SetShowDocumentAccess(ShowDocumentAccess* document) {
    registeredDocument = document;
}

ShowDocument* GetShowDocument() {
    return registeredShowDocument;
}

void SetShowDocument(ShowDocument* document) {
    registeredShowDocument = document;
    // Keeps both getters on the same object; a later SetShowDocumentAccess replaces the access
    // alone.
    registeredDocument = document;
}

OnlineServices* GetOnlineServices() {
    return registeredOnline;
}

void SetOnlineServices(OnlineServices* services) {
    registeredOnline = services;
}

uint64_t PhotoImageChangeCount() {
    return photoImageChanges.load();
}

void SetPhotoImageChanged() {
    // Atomic, so increments from several threads are not lost.
    ++photoImageChanges;
}

}  // namespace tarveny
