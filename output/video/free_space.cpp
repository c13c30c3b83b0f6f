/*
 * Measures the free space of the volume an output path will land on and compares it with a job's
 * need, in kilobytes of 1000 bytes.
 */
#include "output/video/free_space.h"

#include <sys/statvfs.h>

#include <filesystem>
#include <system_error>

namespace tarveny {
namespace {

constexpr int64_t kWorkingMarginKilobytes = 10000;

// The output folder may not exist yet, so this climbs to the closest one that does. The root is
// its own parent, which ends the climb; a relative path that runs out becomes the current folder.
std::filesystem::path NearestExistingFolder(std::filesystem::path path) {
    std::error_code error;
    while (!path.empty() && !std::filesystem::is_directory(path, error)) {
        const std::filesystem::path parent = path.parent_path();
        if (parent == path) {
            break;
        }
        path = parent;
    }
    return path.empty() ? std::filesystem::path(".") : path;
}

}  // namespace

int64_t FreeKilobytes(const std::string& path) {
    struct statvfs volume {};
    if (::statvfs(NearestExistingFolder(path).c_str(), &volume) != 0) {
        return 0;
    }
    // 128 bits, because blocks times block size can exceed 64 bits on a huge volume.
    const unsigned __int128 bytes =
        static_cast<unsigned __int128>(volume.f_bavail) * volume.f_frsize;
    const unsigned __int128 kilobytes = bytes / 1000;
    return kilobytes > INT64_MAX ? INT64_MAX : static_cast<int64_t>(kilobytes);
}

bool IsEnoughFreeSpace(int64_t requiredKilobytes, int64_t freeKilobytes) {
    return freeKilobytes >= requiredKilobytes;
}

bool CheckFreeSpace(int64_t requiredKilobytes, int64_t freeKilobytes, std::string& message) {
    // A need of 50,500 passes from 60,500 free; below that the message asks for 51MB.
    if (freeKilobytes >= requiredKilobytes + kWorkingMarginKilobytes) {
        message.clear();
        return true;
    }
    message = "Free space of " + std::to_string(requiredKilobytes / 1000 + 1) +
              "MB is required! There is not enough space in the target drive for processing.";
    return false;
}

}  // namespace tarveny
