/*
 * Settles process-wide Qt choices around the creation of the application object: the window
 * platform through the environment before it, the style and event filter after it.
 */
#include "ui/mfc/ui_application.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyleFactory>

#include <cstdlib>
#include <cstring>

#include "ui/mfc/window_events.h"

namespace tarveny {

void ChooseWindowPlatform() {
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    const char* session = std::getenv("XDG_SESSION_TYPE");
    const bool wayland = (session != nullptr && std::strcmp(session, "wayland") == 0) ||
                         std::getenv("WAYLAND_DISPLAY") != nullptr;
    // An empty QT_QPA_PLATFORM counts as unset. DISPLAY must exist because xcb needs an X server
    // to connect to; without one, Qt's own choice stands.
    if ((chosen == nullptr || *chosen == '\0') && wayland && std::getenv("DISPLAY") != nullptr) {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    }
}

void PrepareUiApplication() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    InstallWindowEvents();
}

int GetScreenColorDepth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->depth() : 0;
}

}  // namespace tarveny
