/*
 * Turns a components folder into a menu tree of at most two levels. BuildStyleMenu places the
 * "none" file first and then walks the entries in the order the listing gives them, calling the
 * helpers for files and sub-folders. One counter is passed by reference through all of them, so
 * numbers run on across sub-menus.
 */
#include "editing/style_menu.h"

#include <algorithm>
#include <optional>

#include "core/files/folder_listing.h"
#include "core/files/path_names.h"
#include "editing/component_names.h"
#include "platform/ascii_case.h"

namespace tarveny {
namespace {

bool IsStyleComponentFile(const FolderEntry& entry) {
    // The folder test keeps out a directory that happens to be named like "old.kvc".
    return !entry.isFolder && EqualsNoCase(GetExtension(entry.name), "kvc");
}

bool IsNoStyleFile(const FolderEntry& entry) {
    return IsStyleComponentFile(entry) && EqualsNoCase(RemoveExtension(entry.name), "none");
}

StyleMenuItem StyleFileItem(const std::string& folder, const std::string& name, int32_t& number) {
    return {ComponentDisplayName(name), JoinPath(folder, name), number++, {}};
}

// The sub-folder's component files as a sub-menu; nothing when it has none.
std::optional<StyleMenuItem> StyleSubMenuItem(const std::string& folder, const std::string& name,
                                         int32_t& number) {
    const std::string subFolder = JoinPath(folder, name);
    std::vector<FolderEntry> entries;
    if (!ReadFolderEntries(subFolder, entries)) {
        return std::nullopt;
    }
    // The empty file is what IsSubMenu tests. The sub-menu itself keeps number 0 and uses up none.
    StyleMenuItem menu{name, {}, 0, {}};
    for (const FolderEntry& entry : entries) {
        if (IsStyleComponentFile(entry)) {
            menu.children.push_back(StyleFileItem(subFolder, entry.name, number));
        }
    }
    if (menu.children.empty()) {
        return std::nullopt;
    }
    return menu;
}

}  // namespace

std::vector<StyleMenuItem> BuildStyleMenu(const std::string& folder) {
    std::vector<FolderEntry> entries;
    if (!ReadFolderEntries(folder, entries)) {
        return {};
    }
    std::vector<StyleMenuItem> menu;
    int32_t number = 1;
    // With none.kvc, b.kvc and a folder "a" holding two components, listed a, b, none, the numbers
    // are: none 1, a's files 2 and 3, b 4.
    const auto none = std::find_if(entries.begin(), entries.end(), IsNoStyleFile);
    if (none != entries.end()) {
        menu.push_back(StyleFileItem(folder, none->name, number));
    }
    std::size_t subMenus = 0;
    for (const FolderEntry& entry : entries) {
        // Only sub-folders that gave a sub-menu count towards the limit. Folders beyond it reach
        // the other branch, which rejects them as folders.
        if (entry.isFolder && subMenus < kMaximumStyleSubMenus) {
            if (std::optional<StyleMenuItem> subMenu = StyleSubMenuItem(folder, entry.name, number)) {
                menu.push_back(std::move(*subMenu));
                ++subMenus;
            }
        } else if (IsStyleComponentFile(entry) && !IsNoStyleFile(entry)) {
            menu.push_back(StyleFileItem(folder, entry.name, number));
        }
    }
    return menu;
}

}  // namespace tarveny
