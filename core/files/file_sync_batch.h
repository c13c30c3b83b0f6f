#pragma once

#include <set>
#include <string>

namespace tarveny {

// The files a batch writes into its output without waiting for the disc after each one
// (FileDurability::CacheOnly: each still appears whole or not at all). Sync(), before the
// batch reports that it is done, flushes the file systems that hold them: the batch waits
// for the disc once rather than once a file (a flush of each file costs a journal commit
// and a flush of the disc's cache apiece).
class FileSyncBatch {
public:
    void Add(const std::string& path);
    // False when a file system could not be flushed (or reports a failed write since the
    // files were written); every one is tried.
    bool Sync();
    bool Empty() const { return folders_.empty(); }

private:
    std::set<std::string> folders_;
};

}  // namespace tarveny
