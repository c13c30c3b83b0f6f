#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarveny {

// Folder listings. Entries come sorted by name without regard to letter case (the order
// Windows file systems give, which the program's lists and packages rely on), never with
// "." or "..". Name patterns use "*" and "?" and match without case; "*.*" matches every
// name, with or without a dot. Paths are the folder, "/" and the entry's name.

struct FolderEntry {
    std::string name;
    // A folder, or a symbolic link to one.
    bool isFolder = false;
    bool isLink = false;
};

// Replaces the entries with those of the folder; false when it cannot be listed.
bool ReadFolderEntries(const std::string& folder, std::vector<FolderEntry>& entries);

bool MatchesNamePattern(std::string_view name, std::string_view pattern);

// The names of the folder's subfolders, sorted as ReadFolderEntries sorts; empty when the
// folder cannot be read.
std::vector<std::string> ListSubfolderNames(const std::string& folder);

// What a listing does with a subfolder it meets. Subfolders reached through a symbolic link
// are listed but never walked, so a link cannot make a walk loop.
enum class SubfolderHandling {
    Skip = 1,
    // The subfolder's path is appended.
    List,
    // The subfolder's files are appended, and its subfolders walked, in place.
    Recurse,
};

// Appends the full paths of the folder's entries whose names match the pattern (empty:
// "*.*"). A matching subfolder is handled as asked; a walked subfolder contributes all its
// files, whatever the pattern. False when the folder does not exist.
bool ListFolderEntries(const std::string& folder, std::string_view pattern, SubfolderHandling subfolders,
                       std::vector<std::string>& paths);

// Appends the full paths of the folder's files whose extension equals the given one
// (without a dot, compared without case; "*.*" takes every file). A subfolder is handled
// as asked; a walked subfolder contributes its files of that extension. False when the
// folder does not exist.
bool ListFolderFilesByExtension(const std::string& folder, std::string_view extension,
                                SubfolderHandling subfolders, std::vector<std::string>& paths);

// The pattern of the names with the extension: "*." + extension, or "*.*" for an empty
// extension or "*".
std::string ExtensionPattern(std::string_view extension);

// The path of the first entry matching "*." + extension when that entry is a file; empty
// otherwise.
std::string FindFileWithExtension(const std::string& folder, std::string_view extension);

// The path with each part that does not exist as written replaced by the entry of its
// folder whose name equals it without case (content names are compared without case, as
// on Windows). Parts with no such entry, and everything after them, stay as written.
std::string ResolvePathNoCase(const std::string& path);

// The folder text without trailing separators ("/" stays).
std::string WithoutTrailingSeparator(std::string folder);

}  // namespace tarveny
