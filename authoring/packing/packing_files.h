#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarveny {

class BatchReport;
class FileSyncBatch;

// The largest file the packers read into a bundle: the archives count bytes in 32 bits.
inline constexpr uint64_t kMaxPackedFileBytes = 0xFFFFFFFEu;

// The path with the extension of its last part replaced ("a/Song.MP3", "ac3" gives
// "a/Song.ac3"); a name without one gets it appended.
std::string WithExtension(const std::string& path, const std::string& extension);

// The whole file. A file that cannot be read (unreadable, no regular file, too large) is
// reported as "Cannot read " + path, shown as an error, and gives nothing.
std::optional<std::vector<uint8_t>> ReadFileForPacking(const std::string& path, BatchReport& report);

// Creates the folder with its parents; a failure is reported ("Cannot create folder").
bool CreateFolderForPacking(const std::string& folder, BatchReport& report);

// Flushes the files a packer wrote without waiting for the disc (FileSyncBatch); a failure
// is reported ("Cannot flush the written files to the disc").
bool SyncPackedFiles(FileSyncBatch& written, BatchReport& report);

// The folder's subfolders (links to folders too) and its files, each sorted by name.
struct FolderContent {
    std::vector<std::string> subfolders;  // full paths
    std::vector<std::string> movies;      // files with the extension "swf" in any case
    std::vector<std::string> files;       // every file, movies too
};
FolderContent ReadFolderContent(const std::string& folder);

// True when `folder` is `inner` or one of its parents (after following links); both
// must exist for the answer to be true.
bool FolderHolds(const std::string& folder, const std::string& inner);

}  // namespace tarveny
