/*
 * Claims a file by holding a Qt lock file next to it, the lock living inside the handle that the
 * FileLock object owns. Acquire tries once without waiting; on failure the handle dies with the
 * call and only the result says why.
 */
#include "platform/file_lock.h"

#include <QLockFile>
#include <QString>

#include <filesystem>

namespace tarveny {

struct FileLock::Handle {
    explicit Handle(const QString& lockPath) : lock(lockPath) {}
    QLockFile lock;
};

FileLock::FileLock(std::string path, std::unique_ptr<Handle> handle)
    : path_(std::move(path)), handle_(std::move(handle)) {}

// Must stand where Handle is a complete type. Destroying its QLockFile is what unlocks the file.
FileLock::~FileLock() = default;

std::string FileLock::LockFilePath(const std::string& path) {
    const std::filesystem::path file(path);
    return (file.parent_path() / ("." + file.filename().string() + ".lock")).string();
}

std::unique_ptr<FileLock> FileLock::Acquire(const std::string& path, Result& result) {
    auto handle = std::make_unique<Handle>(QString::fromStdString(LockFilePath(path)));
    // Only a dead holder makes a lock stale: QLockFile still checks the process it names.
    handle->lock.setStaleLockTime(0);
    if (handle->lock.tryLock(0)) {
        result = Result::Locked;
        return std::unique_ptr<FileLock>(new FileLock(path, std::move(handle)));
    }
    // Errors other than a live holder, such as a missing permission, become Failed.
    result = handle->lock.error() == QLockFile::LockFailedError ? Result::HeldElsewhere
                                                                : Result::Failed;
    return nullptr;
}

}  // namespace tarveny
