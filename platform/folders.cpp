/*
 * Works out the program's folders from environment variables, Qt's standard locations and the
 * place of the running executable, and fills the user's content folder from the shipped one. The
 * folder getters share small helpers that return an empty string for an unknown folder, and an
 * empty string passes through CreatedFolder untouched. Seeding walks the shipped tree and hands
 * each plain file to CopyFileIfMissing, so running it again only adds what is absent. File system
 * errors are collected in error codes or dropped, not thrown by the checks made here.
 */
#include "platform/folders.h"

#include <unistd.h>

#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tarveny {
namespace {

namespace fs = std::filesystem;

// Normalising keeps a trailing separator, so it is cut off afterwards: "/a/b/../" becomes "/a/"
// and then "/a". The size test leaves the root "/" whole.
std::string CleanFolder(const fs::path& folder) {
    std::string text = folder.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    return text;
}

// A variable that is set but empty counts as unset, so the caller goes on to its default folder.
std::string EnvironmentFolder(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? CleanFolder(value) : std::string();
}

std::string StandardFolder(QStandardPaths::StandardLocation location) {
    const QString folder = QStandardPaths::writableLocation(location);
    return folder.isEmpty() ? std::string() : CleanFolder(folder.toStdString());
}

std::string ExistingOrEmpty(const std::string& folder) {
    std::error_code ignored;
    return !folder.empty() && fs::is_directory(folder, ignored) ? folder : std::string();
}

// Follows the kernel's link to the running binary, so the result does not depend on the working
// directory or on how the program was started.
fs::path ExecutableFolder() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : executable.parent_path();
}

// Copies under a temporary name beside the target and then links it into place, which
// fails when the name exists: a file the user made in the meantime is never replaced,
// and an interrupted copy never leaves half a file under the real name.
bool CopyFileIfMissing(const fs::path& source, const fs::path& target) {
    std::error_code error;
    // The status of the link itself is asked for, so even a dangling symbolic link under the
    // target name counts as present and is left alone.
    if (fs::exists(fs::symlink_status(target, error))) {
        return true;
    }
    // The temporary file has to be in the target's own folder: neither a hard link nor a rename
    // can cross file systems. mkstemp writes the name it chose over the X's in this string.
    std::string temporary = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    // mkstemp has already made an empty file under this name, so the copy must be allowed to
    // overwrite it.
    bool copied = fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, error);
    // EEXIST counts as success: somebody else made the target since the first check, and that file
    // stays.
    if (copied && ::link(temporary.c_str(), target.c_str()) != 0 && errno != EEXIST) {
        // File systems without hard links: the short race is the lesser evil.
        copied = !fs::exists(fs::symlink_status(target, error)) &&
                 std::rename(temporary.c_str(), target.c_str()) == 0;
    }
    // After a link the data has two names and this drops the temporary one; after a rename the
    // name is already gone and nothing is removed.
    fs::remove(temporary, error);
    return copied;
}

}  // namespace

std::string CreatedFolder(const std::string& folder) {
    std::error_code ignored;
    if (!folder.empty()) {
        fs::create_directories(folder, ignored);
    }
    return folder;
}

std::string UserContentFolder() {
    std::string folder = EnvironmentFolder("TARVENY_PROGRAM_DIR");
    if (folder.empty()) {
        const std::string data = StandardFolder(QStandardPaths::GenericDataLocation);
        folder = data.empty() ? std::string() : data + "/tarveny";
    }
    return CreatedFolder(folder);
}

std::string DocumentsFolder() {
    std::string folder = EnvironmentFolder("TARVENY_DOCUMENTS_DIR");
    if (folder.empty()) {
        folder = StandardFolder(QStandardPaths::DocumentsLocation);
    }
    return CreatedFolder(folder);
}

std::string DesktopFolder() { return ExistingOrEmpty(StandardFolder(QStandardPaths::DesktopLocation)); }

std::string PicturesFolder() { return ExistingOrEmpty(StandardFolder(QStandardPaths::PicturesLocation)); }

std::string CacheBaseFolder() {
    const std::string cache = StandardFolder(QStandardPaths::GenericCacheLocation);
    return CreatedFolder(cache.empty() ? std::string() : cache + "/tarveny");
}

std::string ConfigFolder() {
    const std::string config = StandardFolder(QStandardPaths::GenericConfigLocation);
    return config.empty() ? std::string() : config + "/Ostrevane";
}

// The first candidate that is a folder wins, so an installed library beside the executable goes
// before the build tree's.
std::string ShippedContentFolder() {
    const fs::path beside = ExecutableFolder() / ".." / "share" / "tarveny" / "content";
    for (const fs::path& candidate : {beside, fs::path(TARVENY_BUILD_CONTENT_DIR)}) {
        std::error_code ignored;
        if (fs::is_directory(candidate, ignored)) {
            return CleanFolder(candidate);
        }
    }
    return {};
}

bool CopyMissingContent(const std::string& source, const std::string& target,
                        std::span<const std::string_view> skipped) {
    std::error_code error;
    const fs::path base = CleanFolder(source);
    // create_directories also returns false when the folder already exists, so only false together
    // with an error is a failure.
    if (!fs::is_directory(base, error) || (!fs::create_directories(target, error) && error)) {
        return false;
    }
    bool complete = true;
    fs::recursive_directory_iterator entry(base, error);
    if (error) {
        return false;
    }
    // An increment that fails turns the iterator into the end iterator, so the loop can end
    // because of an error; the return statement tests the error once more to report that as false.
    for (; entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        if (error) {
            return false;
        }
        const fs::path relative = entry->path().lexically_relative(base);
        const fs::path destination = fs::path(target) / relative;
        // Links are not followed: a symbolic link is neither a folder nor a regular file here,
        // matches no branch and is not copied.
        const fs::file_status status = entry->symlink_status(error);
        const bool skip = std::ranges::find(skipped, relative.string()) != skipped.end();
        if (skip && fs::is_directory(status)) {
            // Not descending is enough to leave out all the folder holds: with "Web" skipped, the
            // files below it are never visited and need no entries of their own.
            entry.disable_recursion_pending();
        } else if (skip) {
            continue;
        } else if (fs::is_directory(status)) {
            // A folder is visited before its contents, so it exists by the time its files are
            // copied. The check afterwards accepts a folder that was already there.
            fs::create_directory(destination, error);
            complete = complete && fs::is_directory(destination, error);
        } else if (fs::is_regular_file(status)) {
            // The copy stands on the left of && so that it still runs after an earlier entry has
            // failed.
            complete = CopyFileIfMissing(entry->path(), destination) && complete;
        }
    }
    return complete && !error;
}

// Without shipped content the && stops early, and the user's folder is not even created.
bool SeedProgramFolder() {
    const std::string shipped = ShippedContentFolder();
    const std::string_view skipped[] = {kShippedOnlyContentFolder, kShippedViewerProgram};
    return !shipped.empty() && CopyMissingContent(shipped, UserContentFolder(), skipped);
}

}  // namespace tarveny
