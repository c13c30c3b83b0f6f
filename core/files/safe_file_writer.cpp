#include "core/files/safe_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tarveny {
namespace {

// A new file is created 0600 by mkstemp; give it the mode an ordinary new file would get,
// or the old file's mode when it replaces one.
void CopyModeOf(const std::string& target, int fd) {
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) {
        ::fchmod(fd, old.st_mode & 07777);
        return;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

}  // namespace

SafeFileWriter::SafeFileWriter(std::string path) : path_(std::move(path)) {
    const std::filesystem::path target(path_);
    if (target.filename().empty()) {
        return;
    }
    // A hidden name beside the target, so the rename never crosses a file system.
    std::string hiddenName(".");
    hiddenName.append(target.filename().string()).append(".XXXXXX");
    std::string pattern = (target.parent_path() / hiddenName).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        return;
    }
    CopyModeOf(path_, fd);
    file_ = ::fdopen(fd, "wb");
    if (file_ == nullptr) {
        ::close(fd);
        ::unlink(pattern.c_str());
        return;
    }
    temporaryPath_ = pattern;
}

SafeFileWriter::~SafeFileWriter() { Discard(); }

bool SafeFileWriter::Write(std::span<const uint8_t> bytes) {
    if (file_ == nullptr || failed_) {
        return false;
    }
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        failed_ = true;
    }
    return !failed_;
}

bool SafeFileWriter::Write(std::string_view text) {
    return Write(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool SafeFileWriter::Commit() {
    if (file_ == nullptr || failed_) {
        Discard();
        return false;
    }
    const bool flushed = std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!flushed || !closed || std::rename(temporaryPath_.c_str(), path_.c_str()) != 0) {
        Discard();
        return false;
    }
    temporaryPath_.clear();
    return true;
}

void SafeFileWriter::Discard() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temporaryPath_.empty()) {
        ::unlink(temporaryPath_.c_str());
        temporaryPath_.clear();
    }
}

bool WriteFileSafely(const std::string& path, std::span<const uint8_t> bytes) {
    SafeFileWriter writer(path);
    return writer.Write(bytes) && writer.Commit();
}

}  // namespace tarveny
