#include "core/files/safe_file_writer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/files/stdio_file.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

// The kernel gives up on a chain of symbolic links at 40 as well.
constexpr int kMaxLinkHops = 40;
// Names already taken (left by a crash) are skipped, but not for ever.
constexpr int kTemporaryNameAttempts = 100;
constexpr std::size_t kCopyBlockBytes = 1 << 20;
// A temporary file is written to without pause until it replaces its target; one untouched
// for this long whose process is gone was left by a write that was killed. The age also
// spares the writers of other machines on a shared folder, whose process ids mean nothing
// here.
constexpr auto kAbandonedTemporaryAge = std::chrono::minutes(10);
// stdio's own buffer is one file-system block (4 KiB), a system call every few rows of a
// picture; a megabyte-sized BMP or show file then takes hundreds.
constexpr std::size_t kSafeWriterBufferBytes = 256 * 1024;

// The file the path names once its symbolic links are followed, so that a link keeps
// pointing at the file that gets the new content; nothing for a loop of links.
std::optional<fs::path> ResolvedTarget(const std::string& path) {
    fs::path target(path);
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(target, error))) {
            return target;
        }
        const fs::path link = fs::read_symlink(target, error);
        if (error) {
            return std::nullopt;
        }
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    return std::nullopt;
}

// A hidden name beside the target, so the rename never crosses a file system; the process
// id and a counter keep writers of the same file in other threads and processes apart.
std::string TemporaryName(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    std::string name(".");
    name.append(target.filename().string())
        .append(".")
        .append(std::to_string(::getpid()))
        .append("-")
        .append(std::to_string(counter.fetch_add(1)));
    return (target.parent_path() / name).string();
}

// Created with mode 0666 so that the process's umask applies as to any new file (the umask
// is never read: changing it would change the files other threads create meanwhile). A
// replaced file's mode is kept.
int CreateTemporaryFile(const fs::path& target, std::string& temporaryPath) {
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        temporaryPath = TemporaryName(target);
        const int fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            struct stat old {};
            if (::stat(target.c_str(), &old) == 0) {
                ::fchmod(fd, old.st_mode & 07777);
            }
            return fd;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    temporaryPath.clear();
    return -1;
}

// The process id in a temporary name of ours (".<target>.<pid>-<counter>"); nothing for
// any other name.
std::optional<pid_t> TemporaryNameWriter(const std::string& name) {
    const size_t dash = name.rfind('-');
    const size_t dot = dash == std::string::npos ? std::string::npos : name.rfind('.', dash);
    const auto allDigits = [](std::string_view text) {
        return !text.empty() && text.size() < 10 &&
               std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (name.size() < 2 || name[0] != '.' || dot == std::string::npos || dot < 2 ||
        !allDigits(std::string_view(name).substr(dot + 1, dash - dot - 1)) ||
        !allDigits(std::string_view(name).substr(dash + 1))) {
        return std::nullopt;
    }
    return static_cast<pid_t>(std::stol(name.substr(dot + 1, dash - dot - 1)));
}

bool IsProcessRunning(pid_t pid) {
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

}  // namespace

int RemoveAbandonedTemporaryFiles(const std::string& folder) {
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) {
        return 0;
    }
    const auto oldest = fs::file_time_type::clock::now() - kAbandonedTemporaryAge;
    int removed = 0;
    for (const fs::directory_entry& entry : entries) {
        const std::optional<pid_t> writer = TemporaryNameWriter(entry.path().filename().string());
        if (!writer || IsProcessRunning(*writer) || !entry.is_regular_file(error) ||
            entry.last_write_time(error) > oldest || error) {
            continue;
        }
        removed += fs::remove(entry.path(), error) ? 1 : 0;
    }
    return removed;
}

SafeFileWriter::SafeFileWriter(std::string path, FileDurability durability) : durability_(durability) {
    const std::optional<fs::path> target = ResolvedTarget(path);
    if (!target || target->filename().empty()) {
        return;
    }
    path_ = target->string();
    std::string temporaryPath;
    const int fd = CreateTemporaryFile(*target, temporaryPath);
    if (fd < 0) {
        return;
    }
    file_ = ::fdopen(fd, "wb");
    if (file_ == nullptr) {
        ::close(fd);
        ::unlink(temporaryPath.c_str());
        return;
    }
    buffer_.resize(kSafeWriterBufferBytes);
    std::setvbuf(file_, buffer_.data(), _IOFBF, buffer_.size());
    temporaryPath_ = std::move(temporaryPath);
}
SafeFileWriter::~SafeFileWriter() { Discard(); }

bool SafeFileWriter::Write(std::span<const uint8_t> bytes) {
    if (file_ == nullptr || failed_) {
        return false;
    }
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        failed_ = true;
    }
    size_ += bytes.size();
    return !failed_;
}

bool SafeFileWriter::WriteAt(uint64_t offset, std::span<const uint8_t> bytes) {
    if (file_ == nullptr || failed_) {
        return false;
    }
    if (offset > size_ || bytes.size() > size_ - offset ||
        ::fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0 ||
        std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() ||
        ::fseeko(file_, 0, SEEK_END) != 0) {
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
    const bool flushed = std::fflush(file_) == 0 &&
                         (durability_ == FileDurability::CacheOnly || ::fsync(::fileno(file_)) == 0);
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

bool WriteFileSafely(const std::string& path, std::span<const uint8_t> bytes, FileDurability durability) {
    SafeFileWriter writer(path, durability);
    return writer.Write(bytes) && writer.Commit();
}

bool CopyFileSafely(const std::string& source, const std::string& target, FileDurability durability) {
    StdioFile input = OpenFileForReading(source);
    if (!input) {
        return false;
    }
    SafeFileWriter writer(target, durability);
    std::vector<uint8_t> block(kCopyBlockBytes);
    for (;;) {
        const std::size_t count = std::fread(block.data(), 1, block.size(), input.get());
        if (count > 0 && !writer.Write(std::span<const uint8_t>(block.data(), count))) {
            return false;
        }
        if (count < block.size()) {
            return std::ferror(input.get()) == 0 && writer.Commit();
        }
    }
}

}  // namespace tarveny
