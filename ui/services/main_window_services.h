#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "ui/services/download_page_services.h"

class QWidget;

namespace tarveny {

class CPageDialog;
class ECardPageServices;
class PhotoSlot;
class PlayerPageServices;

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
    // Every page hears that the show closed.
    virtual void BroadcastShowClosed() = 0;

    // Shows the page of that index (nothing when it is the current one), with its
    // activation when asked.
    virtual void ShowPage(int32_t index, bool activate) = 0;
    // Plays the show file in the player page, returning to the main menu; nothing for an
    // empty path.
    virtual void PlayAlbum(const std::string& path) = 0;
    // Loads the show file for editing and shows the collect-photos page; a show that does
    // not load is reported and the page stays.
    virtual void OpenShow(const std::string& path) = 0;
    // Asks, then deletes the show file; true when it was deleted.
    virtual bool DeleteShow(const std::string& path) = 0;
    // The player page (page 5).
    virtual PlayerPageServices* GetPlayAlbumPage() = 0;
    // The e-card page (page 7); nullptr where the program has none.
    virtual ECardPageServices* GetInsertMessagesPage() { return nullptr; }
    // The page of that index; nullptr for none.
    virtual CPageDialog* GetPage(int32_t index) const = 0;
    // The content download page (page 6); nullptr where the window has none.
    virtual DownloadPageServices* GetDownloadTemplatesPage();
    // Hands the CD page's video job to the capture page (page 12) unchanged: the capture
    // rate, the seconds a frame, the frame-count list, the show count and each show's
    // seconds a photo.
    virtual void ForwardToCaptureSWF(float captureRate, float secondsPerFrame,
                                     const std::string& frameCountList, int32_t showCount,
                                     std::span<const int32_t> secondsPerPhoto) = 0;
    // Remembers the window's rectangle, and puts the window back there (kept on the
    // screen), around the full-size playback.
    virtual void SaveWindowRect() = 0;
    virtual void RestoreWindowRect() = 0;
};

// The page indexes of the main window.
enum PageIndex : int32_t {
    kMainMenuPage = 0,
    kShowTypePage = 1,
    kTemplatePage = 2,
    kPhotoEffectsPage = 3,
    kCreateAndSharePage = 4,
    kPlayerPage = 5,
    kDownloadPage = 6,
    kInsertMessagesPage = 7,
    kBurnToCDPage = 8,
    kCollectPhotosPage = 9,
    kChooseCDTypePage = 10,
    kPrintPage = 11,
    kCaptureMoviePage = 12,
    kDecoratePage = 13,
    kWallpaperPage = 14,
    kCustomizePage = 15,
    kPageCount = 16,
};

// The services of the window or of its nearest ancestor that offers them, else the ones
// registered for the process (the main window registers itself); nullptr when none.
MainWindowServices* FindMainWindowServices(const QWidget* from);
// Registers the process's main window services; nullptr unregisters.
void SetMainWindowServices(MainWindowServices* services);

}  // namespace tarveny
