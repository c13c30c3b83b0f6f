#pragma once

#include <string>

class QWidget;

namespace tarveny {

class PhotoSlot;

// What the main window offers the dialogs and controls below it. The application's main
// window implements it; a dialog finds it with FindMainWindowServices.
class MainWindowServices {
public:
    virtual ~MainWindowServices() = default;

    // False while an operation must not be interrupted by closing the program; the main
    // window's close box then does nothing.
    virtual bool IsCloseAllowed() const = 0;
    // Set while the close prompt (or another prompt that pauses the pages) is open.
    virtual void SetPromptOpen(bool open) = 0;
    virtual bool IsPromptOpen() const = 0;
    // Shows the About box modally over the parent.
    virtual void ShowAboutBox(QWidget* parent) = 0;
    // Tells every page that the photo changed.
    virtual void BroadcastPhotoChanged(PhotoSlot* photo) = 0;
    // Leaves the current show: a show still new has its file deleted, then every page
    // hears that the show closed.
    virtual void CloseShow() = 0;
};

// The services of the window or of its nearest ancestor that offers them, else the ones
// registered for the process (the main window registers itself); nullptr when none.
MainWindowServices* FindMainWindowServices(const QWidget* from);
// Registers the process's main window services; nullptr unregisters.
void SetMainWindowServices(MainWindowServices* services);

}  // namespace tarveny
