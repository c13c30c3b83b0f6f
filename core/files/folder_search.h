#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/files/folder_listing.h"

namespace tarveny {

// A step-by-step walk over the entries of one folder that match a name pattern, in the
// order of ReadFolderEntries. The entries are read when the search starts.
class FolderSearch {
public:
    // Starts a new search (closing a running one); false when the folder cannot be listed,
    // and the search then yields nothing.
    bool Start(const std::string& folder, const std::string& pattern);
    // The next entry with its full path, or nothing at the end, where the search closes.
    std::optional<std::pair<FolderEntry, std::string>> Next();
    void Close();
    bool IsOpen() const { return open_; }

private:
    std::string folder_;
    std::vector<FolderEntry> entries_;
    std::size_t next_ = 0;
    bool open_ = false;
};

// The three enumeration families. Each search is kept by its caller in a FolderSearch, so
// searches of any thread and nested walks never see each other's entries. The first call
// starts a search and returns its first entry; each next call sets the done flag, and
// clears it again when there was one more entry. A step yields the entry's full path when
// the entry is of the kind asked for and an empty text otherwise, which the caller skips.
// A missing folder gives an empty text and, on the next call, the done flag. Trailing
// separators of the folder are ignored.
//
//     FolderSearch search;
//     std::string path = FindFirstFileInFolder(folder, "swf", search);
//     for (bool done = false; !done; path = FindNextFileInFolder(done, search)) {
//         if (!path.empty()) { ... }
//     }

// Files matching "*." + extension ("*.*" for an empty extension).
std::string FindFirstFileInFolder(const std::string& folder, const std::string& extension,
                                  FolderSearch& search);
std::string FindNextFileInFolder(bool& done, FolderSearch& search);
// Ends the file search early.
void EndFileSearch(FolderSearch& search);

// Subfolders.
std::string FindFirstSubfolder(const std::string& folder, FolderSearch& search);
std::string FindNextSubfolder(bool& done, FolderSearch& search);

// Entries of every kind.
std::string FindFirstEntry(const std::string& folder, FolderSearch& search);
std::string FindNextEntry(bool& done, FolderSearch& search);

}  // namespace tarveny
