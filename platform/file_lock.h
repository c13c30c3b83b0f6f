#pragma once

#include <memory>
#include <string>

namespace tarveny {

// A claim on a file the user edits, held for as long as the object lives by a hidden lock
// file beside it (".<name>.lock"), so that another copy of the program, or another
// document of this one, opening the same file learns that it is open elsewhere. A lock
// left by a process that no longer runs is taken over; a lock is never taken over for its
// age, since a show may stay open for days.
class FileLock {
public:
    enum class Result {
        Locked = 1,
        // A running process (this one included) holds the file.
        HeldElsewhere,
        // No lock file could be made (a folder that cannot be written to).
        Failed,
    };

    // The lock of the file, or nullptr with the reason.
    static std::unique_ptr<FileLock> Acquire(const std::string& path, Result& result);
    // Releases the lock: the lock file goes.
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // The file locked, as given to Acquire.
    const std::string& Path() const { return path_; }
    // The lock file beside the file.
    static std::string LockFilePath(const std::string& path);

private:
    struct Handle;
    FileLock(std::string path, std::unique_ptr<Handle> handle);

    std::string path_;
    std::unique_ptr<Handle> handle_;
};

}  // namespace tarveny
