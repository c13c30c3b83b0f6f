#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tarveny {

// The process-wide blackboard of the pages: the show to open at start-up, the pending
// maximise of the first tick, the selected photo, and the flags with which one page tells
// the others that their data is stale. Each flag has Set, Clear and Is. Used only on the
// user-interface thread.
//
// Ready is the main window's close flag: pages clear it while a long job runs on their
// timers, and the window's close does nothing until it is set again. Online requests do
// not clear it (see BeginOnlineWork). PhotoImageChanged is
// the change counter of photo_image_changes.h: setting it counts a change.
class AppState {
public:
    static void SetStartupShow(const std::string& path);
    static bool HasStartupShow();
    static std::string GetStartupShow();
    static void ClearStartupShow();

    static void SetSelectedPhoto(int32_t index);
    static void ClearSelectedPhoto();
    static bool HasSelectedPhoto();
    static int32_t GetSelectedPhoto();

    static bool IsReady();
    static void SetReady(bool ready);

    // A page's request to the network, which the user can cancel at any moment: it never
    // keeps the window from closing, and the window's close cancels it first. One at a
    // time; the owner tells whose it is, so that End of an older owner changes nothing.
    static void BeginOnlineWork(const void* owner, std::function<void()> cancel);
    static void EndOnlineWork(const void* owner);
    static bool IsOnlineWorkRunning();
    // Runs the cancel of the request under way (which ends it); nothing when none runs.
    static void CancelOnlineWork();

    static void SetPhotoImageChanged();

#define TARVENY_APP_STATE_FLAG(Name) \
    static void Set##Name();         \
    static void Clear##Name();       \
    static bool Is##Name();
    TARVENY_APP_STATE_FLAG(StartMaximizedPending)
    TARVENY_APP_STATE_FLAG(NewShowCreated)
    TARVENY_APP_STATE_FLAG(TemplateListStale)
    TARVENY_APP_STATE_FLAG(ShowListChanged)
    TARVENY_APP_STATE_FLAG(CollectPageStale)
    TARVENY_APP_STATE_FLAG(PrintPageFlag)
    TARVENY_APP_STATE_FLAG(WallpaperPageFlag)
    TARVENY_APP_STATE_FLAG(ShowSaved)
    TARVENY_APP_STATE_FLAG(DecoratePageStale)
    TARVENY_APP_STATE_FLAG(EnhancePageStale)
    TARVENY_APP_STATE_FLAG(BurnPageFlag)
    TARVENY_APP_STATE_FLAG(TransitionEditorStale)
#undef TARVENY_APP_STATE_FLAG

    // Puts every field back to its start value; for tests that run several starts in one
    // process.
    static void Reset();
};

}  // namespace tarveny
