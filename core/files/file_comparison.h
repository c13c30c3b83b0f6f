#pragma once

#include <string>

namespace tarveny {

// True when both files open for reading, have the same length and the same bytes; they are
// compared block by block, so large files are not read whole. A file equals itself.
bool FilesEqual(const std::string& first, const std::string& second);

// True when a file of the folder (not its subfolders) is equal to the given file.
bool FolderContainsCopy(const std::string& file, const std::string& folder);

}  // namespace tarveny
