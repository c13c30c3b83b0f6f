/*
 * Writes an output under a temporary name and renames it to its final path once complete. Create
 * opens the file, Write and Seek work with a position and size kept here, not the descriptor's own
 * offset, and Commit flushes, closes and renames. Until that rename an existing target keeps its
 * content; Discard, which the destructor also runs, removes what was not committed.
 */
#include "platform/video/temporary_output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

namespace tarveny {
namespace {

// The hidden name beside the target (so the rename never crosses a file system), made
// unique by the process id and a counter, and opened with mode 0666 so that the user's umask
// applies as to the program's other outputs (mkstemp's 0600 would not); the umask itself is
// never read, as changing it would change other threads' files. A replaced file's mode is
// kept.
UniqueDescriptor CreateTemporaryVideoFile(const std::filesystem::path& target, std::string& temporaryPath) {
    // Shared by all threads of the process; the atomic increment gives each attempt its own
    // number.
    static std::atomic<unsigned> counter{0};
    constexpr int kVideoTemporaryNameAttempts = 100;
    for (int attempt = 0; attempt < kVideoTemporaryNameAttempts; ++attempt) {
        // For target "a.mp4", process 12 and counter 0 the name is ".a.mp4.12-0".
        const std::string name = "." + target.filename().string() + "." + std::to_string(::getpid()) + "-" +
                                 std::to_string(counter.fetch_add(1));
        temporaryPath = (target.parent_path() / name).string();
        UniqueDescriptor descriptor(::open(temporaryPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (descriptor) {
            struct stat old {};
            if (::stat(target.c_str(), &old) == 0) {
                ::fchmod(descriptor.Get(), old.st_mode & 07777);
            }
            return descriptor;
        }
        // Only a taken name is worth another try; other errors would not be cured by a new number.
        if (errno != EEXIST) {
            break;
        }
    }
    temporaryPath.clear();
    return UniqueDescriptor();
}

}  // namespace

TemporaryOutputFile::~TemporaryOutputFile() {
    Discard();
}

bool TemporaryOutputFile::Create(const std::string& finalPath, int64_t failAfterBytes) {
    // Drops an unfinished earlier output, so the object can be used again.
    Discard();
    const std::filesystem::path target(finalPath);
    if (!target.has_filename()) {
        return false;
    }
    std::string temporaryPath;
    descriptor_ = CreateTemporaryVideoFile(target, temporaryPath);
    if (!descriptor_) {
        return false;
    }
    finalPath_ = finalPath;
    temporaryPath_ = temporaryPath;
    failAfterBytes_ = failAfterBytes;
    position_ = 0;
    size_ = 0;
    discFull_ = false;
    return true;
}

void TemporaryOutputFile::NoteError(int error) {
    if (error == ENOSPC || error == EDQUOT) {
        discFull_ = true;
    }
}

bool TemporaryOutputFile::Write(std::span<const uint8_t> bytes) {
    if (!descriptor_) {
        return false;
    }
    // A negative limit switches this off. With a limit of 100 and position 90, 10 bytes pass and
    // 11 are refused as a full disc before any is written.
    if (failAfterBytes_ >= 0 &&
        position_ + static_cast<int64_t>(bytes.size()) > failAfterBytes_) {
        NoteError(ENOSPC);
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::pwrite(descriptor_.Get(), bytes.data() + done,
                                         bytes.size() - done, position_ + done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // position_ and size_ stay as they were on failure, since they are updated only after the
        // loop.
        if (written <= 0) {
            NoteError(errno);
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    position_ += static_cast<int64_t>(done);
    // Rewriting earlier bytes after a Seek must not shrink the size.
    size_ = std::max(size_, position_);
    return true;
}

int64_t TemporaryOutputFile::Seek(int64_t offset, int whence) {
    int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = position_;
    } else if (whence == SEEK_END) {
        base = size_;
    } else if (whence != SEEK_SET) {
        return -1;
    }
    // Refuses a position before the start: with size 100, SEEK_END and -100 gives 0, while -101
    // fails. Positions past the end are allowed, and size_ grows only with the next Write.
    if (offset < -base) {
        return -1;
    }
    position_ = base + offset;
    return position_;
}

int64_t TemporaryOutputFile::Size() const {
    return size_;
}

bool TemporaryOutputFile::Commit() {
    if (!descriptor_) {
        return false;
    }
    // EINVAL means the file does not support syncing, which is not counted as a failure.
    const bool synced = ::fdatasync(descriptor_.Get()) == 0 || errno == EINVAL;
    if (!synced) {
        NoteError(errno);
    }
    // Released first so that the result of close can be checked and the owner does not close it
    // again.
    const int fd = descriptor_.Release();
    const bool closed = ::close(fd) == 0;
    if (!closed) {
        NoteError(errno);
    }
    if (!synced || !closed || std::rename(temporaryPath_.c_str(), finalPath_.c_str()) != 0) {
        Discard();
        return false;
    }
    // Leaves the destructor's Discard nothing to unlink.
    temporaryPath_.clear();
    return true;
}

void TemporaryOutputFile::Discard() {
    descriptor_ = UniqueDescriptor();
    if (!temporaryPath_.empty()) {
        ::unlink(temporaryPath_.c_str());
        temporaryPath_.clear();
    }
}

}  // namespace tarveny
