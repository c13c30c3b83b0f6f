#include "core/files/file_operations.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "core/files/path_names.h"
#include "platform/folders.h"
#include "platform/unique_descriptor.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

// Seconds from 1601-01-01 (the start of Windows file times) to 1970-01-01.
constexpr int64_t kSecondsFrom1601To1970 = 11644473600;
constexpr int64_t kFileTimeUnitsPerSecond = 10000000;
// Four digits of the unique-name counter.
constexpr unsigned kUniqueNameCounterEnd = 10000;

// A regular file opened for reading with its status, as Windows opens a file for a size
// or time query: folders and devices do not count.
bool StatRegularFile(const std::string& path, struct statx& status) {
    const UniqueDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    return file &&
           ::statx(file.Get(), "", AT_EMPTY_PATH, STATX_TYPE | STATX_SIZE | STATX_BTIME | STATX_MTIME,
                   &status) == 0 &&
           S_ISREG(status.stx_mode);
}

uint64_t ToFileTime(const struct statx_timestamp& time) {
    const int64_t seconds = time.tv_sec + kSecondsFrom1601To1970;
    return seconds < 0 ? 0
                       : static_cast<uint64_t>(seconds) * kFileTimeUnitsPerSecond + time.tv_nsec / 100;
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    const passwd* user = ::getpwuid(::getuid());
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}

fs::path Resolved(const fs::path& path) {
    std::error_code ignored;
    const fs::path resolved = fs::weakly_canonical(fs::absolute(path, ignored), ignored);
    return resolved.empty() ? path.lexically_normal() : resolved;
}

// Whether the folder is the protected one or holds it (so "/" holds everything).
bool Holds(const fs::path& folder, const fs::path& protectedFolder) {
    auto part = folder.begin();
    for (auto inner = protectedFolder.begin(); part != folder.end() && inner != protectedFolder.end();
         ++part, ++inner) {
        if (part->empty()) {
            // The trailing separator of "a/b/".
            break;
        }
        if (*part != *inner) {
            return false;
        }
    }
    return part == folder.end() || part->empty();
}

bool IsProtectedFolder(const std::string& folder) {
    const fs::path target = Resolved(folder);
    for (const std::string& protectedFolder : {HomeFolder(), DocumentsFolder()}) {
        if (!protectedFolder.empty() && Holds(target, Resolved(protectedFolder))) {
            return true;
        }
    }
    return target == target.root_path();
}

struct FolderCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

// Deletes the entries of an open folder. Each entry is opened as a folder without
// following a symbolic link (O_NOFOLLOW), so a link, even one swapped in while we work,
// is only ever unlinked. Takes over the descriptor.
void RemoveFolderContent(int folderFd) {
    const std::unique_ptr<DIR, FolderCloser> folder(::fdopendir(folderFd));
    if (!folder) {
        ::close(folderFd);
        return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(folder.get())) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    const int fd = ::dirfd(folder.get());
    for (const std::string& name : names) {
        const int child = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (child >= 0) {
            RemoveFolderContent(child);
            ::unlinkat(fd, name.c_str(), AT_REMOVEDIR);
        } else {
            ::unlinkat(fd, name.c_str(), 0);
        }
    }
}

// Any entry takes a name: a file, a folder, even a symbolic link that leads nowhere.
bool NameIsTaken(const std::string& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

}  // namespace

bool FileExists(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    return fs::exists(status) && !fs::is_directory(status);
}

bool FolderExists(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

namespace {

// The candidates of MakeUniqueFileName in order, until `take` accepts one; empty when the
// counter runs out (`take` refused every name).
template <typename Take>
std::string FirstUniqueName(const std::string& path, Take take) {
    if (take(path)) {
        return path;
    }
    const std::string stem = RemoveExtension(path);
    const std::string extension = GetExtension(path);
    const std::string suffix = extension.empty() ? "" : "." + extension;
    for (unsigned counter = 0; counter < kUniqueNameCounterEnd; ++counter) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%04u", counter);
        std::string candidate = stem + digits + suffix;
        if (take(candidate)) {
            return candidate;
        }
    }
    return {};
}

}  // namespace

std::string MakeUniqueFileName(const std::string& path) {
    return FirstUniqueName(path, [](const std::string& candidate) { return !NameIsTaken(candidate); });
}

std::string ClaimUniqueFileName(const std::string& path) {
    bool failed = false;
    std::string claimed = FirstUniqueName(path, [&failed](const std::string& candidate) {
        if (failed) {
            return true;
        }
        const UniqueDescriptor file(
            ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        // Only a name that exists already is worth another try; a folder that cannot be
        // written to refuses them all.
        failed = !file && errno != EEXIST;
        return static_cast<bool>(file);
    });
    return failed ? std::string() : claimed;
}

std::optional<FileStamp> ReadFileStamp(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return FileStamp{static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino),
                     static_cast<uint64_t>(status.st_size), static_cast<int64_t>(status.st_mtim.tv_sec),
                     static_cast<int64_t>(status.st_mtim.tv_nsec)};
}

bool ChangeFolder(const std::string& folder) { return ::chdir(folder.c_str()) == 0; }

uint64_t GetFileLength(const std::string& path) {
    struct statx status {};
    return StatRegularFile(path, status) ? status.stx_size : 0;
}

uint64_t GetFileCreationTime(const std::string& path) {
    struct statx status {};
    if (!StatRegularFile(path, status)) {
        return 0;
    }
    return ToFileTime((status.stx_mask & STATX_BTIME) != 0 ? status.stx_btime : status.stx_mtime);
}

uint64_t GetFolderSize(const std::string& folder) {
    std::error_code error;
    uint64_t total = 0;
    fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        // Regular files only: a link, to a file or not, is not a file of the folder.
        std::error_code ignored;
        if (entry->is_regular_file(ignored) && !entry->is_symlink(ignored)) {
            total += GetFileLength(entry->path().string());
        }
    }
    return total;
}

int CountFilesInFolder(const std::string& folder) {
    std::error_code error;
    int count = 0;
    fs::directory_iterator entry(folder, error);
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        std::error_code ignored;
        if (!entry->is_directory(ignored)) {
            ++count;
        }
    }
    return count;
}

bool EmptyFolder(const std::string& folder) {
    if (folder.size() < 4 || IsProtectedFolder(folder)) {
        return false;
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    RemoveFolderContent(fd);
    return true;
}

bool CreateFolderPath(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    std::error_code ignored;
    fs::create_directories(path, ignored);
    return FolderExists(path);
}

}  // namespace tarveny
