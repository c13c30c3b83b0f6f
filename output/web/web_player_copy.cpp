#include "output/web/web_player_copy.h"

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <system_error>

namespace tarveny {
namespace {

namespace fs = std::filesystem;

// A new empty folder of a unique name beside the target, made with mkdtemp so that no
// other file or link can stand in for it.
std::optional<fs::path> MakeSiblingFolder(const fs::path& folder, const char* purpose) {
    std::string name =
        (folder / (std::string(".") + kWebPlayerFolderName + "-" + purpose + "-XXXXXX")).string();
    if (::mkdtemp(name.data()) == nullptr) {
        return std::nullopt;
    }
    return fs::path(name);
}

void RemoveQuietly(const fs::path& path) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

// Puts the fresh copy in the place of the player folder, moving an old one aside first.
bool ReplacePlayerFolder(const fs::path& fresh, const fs::path& player, const fs::path& folder) {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(player, error))) {
        fs::rename(fresh, player, error);
        return !error;
    }
    const std::optional<fs::path> aside = MakeSiblingFolder(folder, "old");
    if (!aside) {
        return false;
    }
    // Renaming a folder over an empty one replaces it.
    fs::rename(player, *aside, error);
    if (error) {
        RemoveQuietly(*aside);
        return false;
    }
    fs::rename(fresh, player, error);
    if (error) {
        fs::rename(*aside, player, error);
        return false;
    }
    RemoveQuietly(*aside);
    return true;
}

}  // namespace

bool CopyWebPlayer(const std::string& shippedContentFolder, const std::string& targetFolder) {
    std::error_code error;
    const fs::path source = fs::path(shippedContentFolder) / "Web" / kWebPlayerFolderName;
    const fs::path folder(targetFolder);
    if (shippedContentFolder.empty() || !fs::is_directory(source, error) ||
        !fs::is_directory(folder, error)) {
        return false;
    }
    const std::optional<fs::path> fresh = MakeSiblingFolder(folder, "new");
    if (!fresh) {
        return false;
    }
    fs::copy(source, *fresh, fs::copy_options::recursive | fs::copy_options::overwrite_existing,
             error);
    // mkdtemp makes the folder for its owner only; a web server must read it.
    if (!error) {
        fs::permissions(*fresh,
                        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec,
                        error);
    }
    if (error || !ReplacePlayerFolder(*fresh, folder / kWebPlayerFolderName, folder)) {
        RemoveQuietly(*fresh);
        return false;
    }
    return true;
}

}  // namespace tarveny
