/*
 * Builds the music pop-up menu from the profile and the music folder, and splits a chosen command
 * id back into its parts. Build fills the category list and BuildPopup writes that list into a
 * QMenu, so Build has to run first. A category's position in the list is part of its command ids,
 * so an id must be looked up in the same list it was built from.
 */
#include "pages/music_main_menu.h"

#include <QAction>
#include <QMenu>

#include "core/files/file_operations.h"
#include "core/files/folder_listing.h"
#include "core/files/path_names.h"
#include "core/music_bundle/music_descriptor.h"
#include "core/text/text_checks.h"
#include "pages/music_menu_icons.h"
#include "platform/profile.h"

namespace tarveny {
namespace {

constexpr std::string_view kRecentSection = "LRUMusic";
// Recorded for a song whose bundle is on disk, in place of the real file length.
constexpr int64_t kBundleSize = 100000;

std::string RecentKey(int32_t index) {
    return "Path" + std::to_string(index + 1);
}

}  // namespace

// Undoes the packing of BuildPopup and CMusicMenu::BuildItems. For example, 5130 gives group 5,
// item 1 and kind 2: "Choose" for the second song of category 1. A fixed id such as 1024 has a
// zero item field, which gives item -1.
MusicMenuCommand DecodeMusicMenuCommand(int32_t id) {
    MusicMenuCommand command;
    command.group = id >> 10;
    command.item = ((id >> 2) & 0xFF) - 1;
    command.kind = id & 3;
    return command;
}

void CMusicMainMenu::Build(const Profile& profile, const std::string& musicFolder,
                           bool offerDownloads) {
    categories_.clear();
    // Must come before the folders, because BuildPopup and AddRecent expect the recent songs at
    // index 0.
    BuildRecent(profile);
    std::vector<FolderEntry> entries;
    ReadFolderEntries(musicFolder, entries);
    for (const FolderEntry& entry : entries) {
        if (entry.isFolder) {
            AddCategory(JoinPath(musicFolder, entry.name), entry.name, offerDownloads);
        }
    }
}

void CMusicMainMenu::BuildRecent(const Profile& profile) {
    CMusicMenu& recent = categories_.emplace_back("Recently used MP3", true);
    for (int32_t index = 0; index < kRecentCount; ++index) {
        const std::string path = profile.GetString(kRecentSection, RecentKey(index));
        // Missing files leave no gap, so a song's index can be lower than its profile key
        // suggests.
        if (!path.empty() && FileExists(path)) {
            recent.AddItem({}, path, static_cast<int64_t>(GetFileLength(path)), false);
        }
    }
}

// A song with its bundle is chosen from disk; one known only by its descriptor is offered
// for download with the descriptor's MP3 size.
void CMusicMainMenu::AddCategory(const std::string& folder, const std::string& name,
                                 bool offerDownloads) {
    // The reference stays valid because nothing else is added to categories_ before this method
    // returns.
    CMusicMenu& category = categories_.emplace_back(name, false);
    std::vector<FolderEntry> entries;
    ReadFolderEntries(folder, entries);
    for (const FolderEntry& entry : entries) {
        const std::string extension = ToLowerAscii(GetExtension(entry.name));
        const std::string title = RemoveExtension(entry.name);
        const std::string bundle = JoinPath(folder, title + ".ac3");
        const std::string remoteName = name + "/" + title + ".jpg";
        if (entry.isFolder) {
            continue;
        }
        if (extension == "ac3") {
            category.AddItem(remoteName, bundle, kBundleSize, false);
        } else if (offerDownloads && extension == "tp3" && !FileExists(bundle)) {
            // A song with a bundle is already listed by the branch above, so using its descriptor
            // too would show it twice. A descriptor that fails to load leaves the song out.
            const auto descriptor = MusicDescriptor::Load(JoinPath(folder, entry.name));
            if (descriptor) {
                category.AddItem(remoteName, bundle, descriptor->musicSize, false);
            }
        }
    }
    category.SortByName();
}

void CMusicMainMenu::BuildPopup(QMenu& menu) const {
    menu.addAction(QStringLiteral("Use original template Music"))->setData(kTemplateMusicId);
    menu.addAction(QStringLiteral("Choose my own MP3"))->setData(kOwnMp3Id);
    menu.addAction(QStringLiteral("No music"))->setData(kNoMusicId);
    for (int32_t index = 0; index < GetCategoryCount(); ++index) {
        const CMusicMenu& category = categories_[static_cast<size_t>(index)];
        QMenu* sub = menu.addMenu(MusicSongIcon(), QString::fromStdString(category.GetTitle()));
        // Groups 1 to 3 are taken by the fixed commands, so category 0 starts at 4096 and category
        // 1 at 5120.
        category.BuildItems(*sub, (index + 4) * 1024);
        if (index == 0) {
            menu.addSeparator();
        }
    }
}

void CMusicMainMenu::AddRecent(const std::string& path, Profile& profile) {
    // Without a built list, the stored songs are loaded first; this also creates the category that
    // front() needs.
    if (categories_.empty()) {
        BuildRecent(profile);
    }
    CMusicMenu& recent = categories_.front();
    recent.RemoveByPath(path);
    recent.AddItem({}, path, 0, true);
    // At most seven songs are present here, so removing index 6 is enough; with fewer, nothing
    // happens.
    recent.RemoveAt(kRecentCount);
    for (int32_t index = 0; index < recent.GetCount(); ++index) {
        profile.SetString(kRecentSection, RecentKey(index), recent.GetAt(index)->path);
    }
}

// The pointer goes stale at the next Build, which clears the list.
const CMusicMenu* CMusicMainMenu::GetCategory(int32_t index) const {
    return index >= 0 && index < GetCategoryCount() ? &categories_[static_cast<size_t>(index)]
                                                    : nullptr;
}

}  // namespace tarveny
