/*
 * Helpers the packers share for building paths, reading sources, creating folders and flushing
 * results. Those that take a BatchReport turn a failure into an error there and still return it,
 * so callers can stop without adding a message.
 */
#include "authoring/packing/packing_files.h"

#include <filesystem>
#include <system_error>

#include "authoring/packing/batch_report.h"
#include "core/files/file_bytes.h"
#include "core/files/file_operations.h"
#include "core/files/file_sync_batch.h"
#include "core/files/folder_listing.h"
#include "core/files/path_names.h"

namespace tarveny {

namespace fs = std::filesystem;

// The dot is added here, so callers pass "txt" and not ".txt".
std::string WithExtension(const std::string& path, const std::string& extension) {
    return RemoveExtension(path) + "." + extension;
}

std::optional<std::vector<uint8_t>> ReadFileForPacking(const std::string& path, BatchReport& report) {
    std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path, kMaxPackedFileBytes);
    if (!bytes) {
        report.Error("Cannot read " + path);
    }
    return bytes;
}

bool CreateFolderForPacking(const std::string& folder, BatchReport& report) {
    if (CreateFolderPath(folder)) {
        return true;
    }
    report.Error("Cannot create folder " + folder);
    return false;
}

bool SyncPackedFiles(FileSyncBatch& written, BatchReport& report) {
    if (written.Sync()) {
        return true;
    }
    report.Error("Cannot flush the written files to the disc");
    return false;
}

FolderContent ReadFolderContent(const std::string& folder) {
    FolderContent content;
    std::vector<FolderEntry> entries;
    ReadFolderEntries(folder, entries);
    for (const FolderEntry& entry : entries) {
        const std::string path = JoinPath(folder, entry.name);
        if (entry.isFolder) {
            content.subfolders.push_back(path);
            continue;
        }
        content.files.push_back(path);
        // This comparison is exact, so finding movies in any letter case rests on what
        // GetExtension returns. A movie is already in `files` by now and is listed in both.
        if (GetExtension(entry.name) == "swf") {
            content.movies.push_back(path);
        }
    }
    return content;
}

bool FolderHolds(const std::string& folder, const std::string& inner) {
    std::error_code error;
    // canonical follows links and fails on a path that does not exist, which gives the answer
    // false.
    const fs::path outer = fs::canonical(folder, error);
    if (error) {
        return false;
    }
    fs::path walk = fs::canonical(inner, error);
    if (error) {
        return false;
    }
    // Climbs from the inner folder: for "/a/b" and "/a/b/c" it compares "/a/b/c", then "/a/b", and
    // answers true. Whole paths are compared, so "/a/bc" does not count as inside "/a/b".
    for (;; walk = walk.parent_path()) {
        if (walk == outer) {
            return true;
        }
        // The root is its own parent, which ends the climb.
        if (walk == walk.parent_path()) {
            return false;
        }
    }
}

}  // namespace tarveny
