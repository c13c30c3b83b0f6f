/*
 * Lists folders in a fixed order without regard to case and picks entries by pattern, extension or
 * name. ReadFolderEntries is the base: it reads and sorts one folder, and the listings, searches
 * and path resolution work on its result. The two path listings append to the caller's vector
 * while walking, so the files of a subfolder land where its name sorts among its siblings. Their
 * result tells only whether the top folder could be read; a subfolder that fails is passed over.
 */
#include "core/files/folder_listing.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/files/path_names.h"
#include "platform/ascii_case.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kAllNames = "*.*";

// Windows file systems compare names in upper case, which puts "_" and "[" after the
// letters.
unsigned char FoldCase(char c) {
    // Unsigned, so that bytes from 0x80 up sort after ASCII; as negative chars they would come
    // first.
    return static_cast<unsigned char>(ToUpperAscii(c));
}

// Compares as Windows file systems order names: ASCII letters without case, other bytes
// by value.
int CompareNoCase(std::string_view a, std::string_view b) {
    // Stops at the first difference or at the end of the shorter name: "Show" against "show1"
    // leaves x at its end and y on "1", so the result is -1 and the prefix sorts first.
    const auto [x, y] = std::mismatch(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char p, char q) { return FoldCase(p) == FoldCase(q); });
    if (x == a.end()) {
        return y == b.end() ? 0 : -1;
    }
    if (y == b.end()) {
        return 1;
    }
    return FoldCase(*x) < FoldCase(*y) ? -1 : 1;
}

bool LessNoCase(const FolderEntry& a, const FolderEntry& b) {
    const int order = CompareNoCase(a.name, b.name);
    // Names that differ only in case keep a fixed order.
    return order != 0 ? order < 0 : a.name < b.name;
}

// The folder is read in full before the first visit, so recursion from a visitor keeps no folder
// handle open, and a failed read leads to no visits.
template <typename Visit>
bool WalkFolder(const std::string& folder, Visit visit) {
    std::vector<FolderEntry> entries;
    if (!ReadFolderEntries(folder, entries)) {
        return false;
    }
    const std::string base = WithoutTrailingSeparator(folder);
    for (const FolderEntry& entry : entries) {
        visit(entry, JoinPath(base, entry.name));
    }
    return true;
}

// A subfolder met by a listing: appended, walked with the given listing, or skipped.
template <typename Walk>
void HandleSubfolder(const FolderEntry& entry, const std::string& path, SubfolderHandling subfolders,
                     std::vector<std::string>& paths, Walk walk) {
    // A link to a folder is appended under List but not walked under Recurse, so a link to a
    // parent cannot cause endless recursion.
    if (subfolders == SubfolderHandling::List) {
        paths.push_back(path);
    } else if (subfolders == SubfolderHandling::Recurse && !entry.isLink) {
        walk(path);
    }
}

}  // namespace

bool ReadFolderEntries(const std::string& folder, std::vector<FolderEntry>& entries) {
    std::error_code error;
    fs::directory_iterator iterator(folder, error);
    if (error) {
        return false;
    }
    // Cleared only once the folder has opened; if it cannot be opened, the caller's entries stay
    // as they were.
    entries.clear();
    for (; iterator != fs::directory_iterator(); iterator.increment(error)) {
        if (error) {
            return false;
        }
        std::error_code ignored;
        // is_directory follows links: a link to a folder sets both flags, while one that leads
        // nowhere counts as a file.
        entries.push_back({iterator->path().filename().string(), iterator->is_directory(ignored),
                           iterator->is_symlink(ignored)});
    }
    std::sort(entries.begin(), entries.end(), LessNoCase);
    return true;
}

std::vector<std::string> ListSubfolderNames(const std::string& folder) {
    std::vector<FolderEntry> entries;
    std::vector<std::string> names;
    // An unreadable folder gives the same empty list as one without subfolders.
    if (!ReadFolderEntries(folder, entries)) {
        return names;
    }
    for (const FolderEntry& entry : entries) {
        if (entry.isFolder) {
            names.push_back(entry.name);
        }
    }
    return names;
}

bool MatchesNamePattern(std::string_view name, std::string_view pattern) {
    // The matching below would demand a dot for "*.*"; this case lets names such as "README"
    // through.
    if (pattern == kAllNames) {
        return true;
    }
    // "*" matches any run of characters and "?" any one; every other character stands for
    // itself, brackets and backslashes included. On a mismatch the last "*" takes one more
    // character.
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starPattern = std::string_view::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        // Tested before the literal comparison, because a name may itself contain "*".
        if (p < pattern.size() && pattern[p] == '*') {
            starPattern = p++;
            starName = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
            ++p;
            ++n;
        } else if (starPattern != std::string_view::npos) {
            // With "*.gz" and "a.tar.gz" the dot at 1 matches but "t" is not "g", so p goes back
            // to 1 and n to 2; this repeats until the dot at 5 leads to a full match.
            p = starPattern + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // The name is used up, and stars left over match nothing, so "a*" accepts "a".
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

bool ListFolderEntries(const std::string& folder, std::string_view pattern, SubfolderHandling subfolders,
                       std::vector<std::string>& paths) {
    const std::string_view effective = pattern.empty() ? kAllNames : pattern;
    return WalkFolder(folder, [&](const FolderEntry& entry, const std::string& path) {
        // Subfolder names must match too: "*.txt" with Recurse enters "old.txt" but not "old".
        if (!MatchesNamePattern(entry.name, effective)) {
            return;
        }
        if (!entry.isFolder) {
            paths.push_back(path);
            return;
        }
        // A walked subfolder gives every file, whatever the pattern.
        HandleSubfolder(entry, path, subfolders, paths, [&](const std::string& subfolder) {
            ListFolderEntries(subfolder, kAllNames, SubfolderHandling::Recurse, paths);
        });
    });
}

bool ListFolderFilesByExtension(const std::string& folder, std::string_view extension,
                                SubfolderHandling subfolders, std::vector<std::string>& paths) {
    return WalkFolder(folder, [&](const FolderEntry& entry, const std::string& path) {
        if (!entry.isFolder) {
            if (extension == kAllNames || EqualsNoCase(GetExtension(entry.name), extension)) {
                paths.push_back(path);
            }
            return;
        }
        // Subfolder names are not filtered here, and the extension still applies at every depth,
        // unlike in the pattern listing.
        HandleSubfolder(entry, path, subfolders, paths, [&](const std::string& subfolder) {
            ListFolderFilesByExtension(subfolder, extension, subfolders, paths);
        });
    });
}

std::string ExtensionPattern(std::string_view extension) {
    return extension.empty() || extension == "*" ? std::string(kAllNames) : "*." + std::string(extension);
}

std::string FindFileWithExtension(const std::string& folder, std::string_view extension) {
    std::vector<FolderEntry> entries;
    if (!ReadFolderEntries(folder, entries)) {
        return {};
    }
    const std::string pattern = ExtensionPattern(extension);
    const auto first = std::find_if(entries.begin(), entries.end(),
                                    [&pattern](const FolderEntry& entry) { return MatchesNamePattern(entry.name, pattern); });
    return first == entries.end() || first->isFolder ? std::string()
                                                     : JoinPath(WithoutTrailingSeparator(folder), first->name);
}

// Builds the path part by part, preferring the exact name and otherwise taking the first match
// without case in the folder resolved so far. If only "/a/Pics" exists, "/A/pics" becomes
// "/a/Pics".
std::string ResolvePathNoCase(const std::string& path) {
    fs::path resolved;
    bool searching = true;
    for (const fs::path& part : fs::path(path)) {
        fs::path candidate = resolved / part;
        std::error_code error;
        // symlink_status lets a link that leads nowhere count as present; the empty part comes
        // from a trailing separator.
        if (searching && !part.empty() && !fs::exists(fs::symlink_status(candidate, error))) {
            std::vector<FolderEntry> entries;
            const std::string folder = resolved.empty() ? "." : resolved.string();
            ReadFolderEntries(folder, entries);
            const auto match = std::find_if(entries.begin(), entries.end(), [&part](const FolderEntry& entry) {
                return EqualsNoCase(entry.name, part.string());
            });
            // Nothing can exist below a missing part, so the remaining ones are appended as given.
            searching = match != entries.end();
            if (searching) {
                candidate = resolved / match->name;
            }
        }
        resolved = std::move(candidate);
    }
    return resolved.string();
}

std::string WithoutTrailingSeparator(std::string folder) {
    // Stops at one character so that "/" stays the root; "pics//" becomes "pics".
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) {
        folder.pop_back();
    }
    return folder;
}

}  // namespace tarveny
