/*
 * Walks one folder step by step over a snapshot: Start reads the folder and keeps the entries that
 * match the pattern, and Next hands them out by index, so later changes on disc do not show. The
 * find functions go through the helpers First and Next, which turn an entry of another kind into
 * an empty text. All state sits in the caller's FolderSearch, so a next call continues the search
 * last started in it.
 */
#include "core/files/folder_search.h"

#include "core/files/path_names.h"

namespace tarveny {
namespace {

enum class EntryKind { File = 1, Folder, Any };

std::string PathIfKind(const std::optional<std::pair<FolderEntry, std::string>>& step, EntryKind kind) {
    if (!step) {
        return {};
    }
    // For File the test asks false == isFolder and for Folder true == isFolder; a link to a folder
    // therefore counts as a folder.
    const bool matches = kind == EntryKind::Any || (kind == EntryKind::Folder) == step->first.isFolder;
    return matches ? step->second : std::string();
}

std::string First(FolderSearch& search, const std::string& folder, const std::string& pattern, EntryKind kind) {
    search.Start(folder, pattern);
    return PathIfKind(search.Next(), kind);
}

std::string Next(FolderSearch& search, bool& done, EntryKind kind) {
    done = true;
    const auto step = search.Next();
    if (step) {
        // Cleared for an entry of another kind too, so the caller's loop must end on the flag, not
        // on an empty text.
        done = false;
    }
    return PathIfKind(step, kind);
}

}  // namespace

bool FolderSearch::Start(const std::string& folder, const std::string& pattern) {
    Close();
    std::vector<FolderEntry> entries;
    if (!ReadFolderEntries(folder, entries)) {
        return false;
    }
    folder_ = WithoutTrailingSeparator(folder);
    for (FolderEntry& entry : entries) {
        if (MatchesNamePattern(entry.name, pattern)) {
            entries_.push_back(std::move(entry));
        }
    }
    open_ = true;
    return true;
}

std::optional<std::pair<FolderEntry, std::string>> FolderSearch::Next() {
    if (!open_ || next_ >= entries_.size()) {
        Close();
        return std::nullopt;
    }
    const FolderEntry& entry = entries_[next_++];
    // The pair copies the entry, so the result outlives a later Close or Start.
    return std::pair(entry, JoinPath(folder_, entry.name));
}

void FolderSearch::Close() {
    folder_.clear();
    entries_.clear();
    next_ = 0;
    open_ = false;
}

std::string FindFirstFileInFolder(const std::string& folder, const std::string& extension,
                                  FolderSearch& search) {
    return First(search, folder, ExtensionPattern(extension), EntryKind::File);
}

std::string FindNextFileInFolder(bool& done, FolderSearch& search) {
    return Next(search, done, EntryKind::File);
}

void EndFileSearch(FolderSearch& search) {
    search.Close();
}

std::string FindFirstSubfolder(const std::string& folder, FolderSearch& search) {
    return First(search, folder, "*.*", EntryKind::Folder);
}

std::string FindNextSubfolder(bool& done, FolderSearch& search) {
    return Next(search, done, EntryKind::Folder);
}

std::string FindFirstEntry(const std::string& folder, FolderSearch& search) {
    return First(search, folder, "*.*", EntryKind::Any);
}

std::string FindNextEntry(bool& done, FolderSearch& search) { return Next(search, done, EntryKind::Any); }

}  // namespace tarveny
