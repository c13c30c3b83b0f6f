/*
 * Gathers the parent folders of written files, then flushes each file system behind them at most
 * once, told apart by device number.
 */
#include "core/files/file_sync_batch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/files/path_names.h"

namespace tarveny {

void FileSyncBatch::Add(const std::string& path) {
    const std::string folder = GetFolderPath(path);
    // A bare file name has no folder part and stands for the current folder.
    folders_.insert(folder.empty() ? "." : folder);
}

bool FileSyncBatch::Sync() {
    bool synced = true;
    std::set<dev_t> flushed;
    for (const std::string& folder : folders_) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat status {};
        if (fd < 0 || ::fstat(fd, &status) != 0) {
            synced = false;
        } else if (flushed.insert(status.st_dev).second) {
            // syncfs stands first so that an earlier failure does not skip this flush.
            synced = ::syncfs(fd) == 0 && synced;
        }
        if (fd >= 0) {
            ::close(fd);
        }
    }
    folders_.clear();
    return synced;
}

}  // namespace tarveny
