#pragma once

#include <string>

namespace tarveny {

class CNameListCtrl;

// Brings the list of show folders up to date with the disk, as the main menu and the
// new-show dialog fill it. The list is rebuilt only when the folders differ from its rows
// (names compared without case); the selected name stays selected, or the first row when
// that folder went. Each row's path is the folder's path.
void RefillShowFolderList(CNameListCtrl& list, const std::string& showsFolder);

}  // namespace tarveny
