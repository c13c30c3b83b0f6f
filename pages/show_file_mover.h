#pragma once

#include <string>

namespace tarveny {

enum class ShowMoveResult { Moved = 1, SameFolder, Failed };

// Moves a show file into a show folder, as a drop on the main menu's folder list does.
// Nothing happens when the folder is the show's own (compared without case). When the
// folder holds a file of that name, the show goes under the first free name with a
// four-digit counter (0000, 0001, ...) after a warning that says so; a failed move is told
// ("Failed to move your show!").
ShowMoveResult MoveShowFileToFolder(const std::string& showPath, const std::string& folder);

}  // namespace tarveny
