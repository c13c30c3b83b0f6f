#pragma once

namespace tarveny {

class CSkinDialog;

// The close box of a main window. Nothing while closing is not allowed. A modified show
// is asked about ("Save changes to your show?": Yes, No, Cancel); Cancel keeps everything.
// Yes runs the window's SaveChanges and, should the show still have unsaved changes, saves
// it with progress; a failed save keeps the window and the show's file and is reported once
// (a page that failed to save has reported it itself).
// Then the file of a show that is still new is deleted and the window is asked to close.
// True when it asked the window to close.
bool RunMainWindowClosePrompt(CSkinDialog& window);

}  // namespace tarveny
