#pragma once

#include <functional>

namespace tarveny {

class CAppDialog;
class ShowDocument;

// The roads every editing page takes with the open show. A save runs on the page's
// BusyWork (a worker, with the page's progress display "Saving" and its input off), so
// these roads go on in a function the caller hands in, once the save has ended.

// What runs after a save: true when the show was saved.
using SaveDone = std::function<void(bool saved)>;

// Saves the open show with the page's progress display ("Saving") and marks it saved. A
// failed save is reported ("Failed to save the show to disk!") and the show stays open and
// modified. Without a show, or while the page's work runs, done(false) at once.
void SaveShowWithProgress(CAppDialog& page, SaveDone done);

// The Save button: SaveShowWithProgress, and once saved the page's "Back to menu" turns
// into "Back to play show".
void SaveShowFromPage(CAppDialog& page, SaveDone done = nullptr);

// The Save button of the editing pages: SaveShowFromPage when the show is modified, then
// a repaint and done. True when nothing was left unsaved, and done(true) has run already.
bool SaveChangesFromPage(CAppDialog& page, SaveDone done = nullptr);

// "Back to menu": a modified show is asked about ("Do you want to save changes to show?");
// Yes saves (a failed save is reported and the page stays), No closes the show (a new
// show's file goes) and reloads a saved one from its file. Every page then hears that the
// show closed, and a saved show plays in the player, a new one leads to the main menu.
// done(false) when the page stays, done(true) when it was left.
void LeaveShowToMenu(CAppDialog& page, std::function<void(bool left)> done = nullptr);

// After a show was opened: one that is open in another window of the program is asked
// about ("... Open it here read-only?"); No closes it again. True when it stays open.
bool AcceptShowOpenedElsewhere(ShowDocument& document);

}  // namespace tarveny
