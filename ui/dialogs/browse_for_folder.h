#pragma once

#include <string>

class QWidget;

namespace tarveny {

// Lets the user choose a folder, starting in the start folder (the current one when
// empty). True with the folder's path; false with an empty path when cancelled.
bool BrowseForFolder(std::string& path, const std::string& title, const std::string& startFolder,
                     QWidget* owner = nullptr);

}  // namespace tarveny
