#pragma once

#include <functional>

namespace tarveny {

class CSkinDialog;

// The close box of a main window. Nothing while closing is not allowed. Long work that
// runs in the window (a save, photos being prepared) is cancelled first, and the prompt
// comes back once it has ended. A modified show is asked about ("Save changes to your
// show?": Yes, No, Cancel); Cancel keeps everything. Yes runs the window's SaveChanges
// and, once what it started has ended, saves the show with progress should it still have
// unsaved changes and the page not have tried; a failed save keeps the window and the
// show's file and is reported once (a page that failed to save has reported it itself).
// Then the file of a show that is still new is deleted, online work under way is
// cancelled and the window is closed: `approved` runs, or without it the window is asked
// to close.
// Saving runs on the window's worker, so the approval may come after this returns.
void RunMainWindowClosePrompt(CSkinDialog& window, std::function<void()> approved = nullptr);

}  // namespace tarveny
