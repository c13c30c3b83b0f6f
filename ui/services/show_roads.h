#pragma once

namespace tarveny {

class CAppDialog;
class ShowDocument;

// The roads every editing page takes with the open show.

// Saves the open show with the page's progress display ("Saving") and marks it saved. A
// failed save is reported ("Failed to save the show to disk!") and the show stays open and
// modified. True when saved.
bool SaveShowWithProgress(CAppDialog& page);

// The Save button: saves the show with the page's progress display ("Saving"), marks it
// saved and turns the page's "Back to menu" into "Back to play show". A failed save is
// reported ("Failed to save the show to disk!") and the show stays open and modified.
// True when saved.
bool SaveShowFromPage(CAppDialog& page);

// The Save button of the editing pages: SaveShowFromPage when the show is modified, then
// a repaint. True when nothing is left unsaved.
bool SaveChangesFromPage(CAppDialog& page);

// "Back to menu": a modified show is asked about ("Do you want to save changes to show?");
// Yes saves (a failed save is reported and the page stays), No closes the show (a new
// show's file goes) and reloads a saved one from its file. Every page then hears that the
// show closed, and a saved show plays in the player, a new one leads to the main menu.
// False when the page stays.
bool LeaveShowToMenu(CAppDialog& page);

// After a show was opened: one that is open in another window of the program is asked
// about ("... Open it here read-only?"); No closes it again. True when it stays open.
bool AcceptShowOpenedElsewhere(ShowDocument& document);

}  // namespace tarveny
