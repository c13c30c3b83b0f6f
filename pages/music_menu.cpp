/*
 * Keeps the songs of one category in menu order and turns them into menu entries. A song's index
 * in the list goes into its command id, so sorting, adding or removing songs after BuildItems
 * makes the ids of that menu point to other songs.
 */
#include "pages/music_menu.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

#include "core/files/file_operations.h"
#include "core/files/path_names.h"
#include "core/text/text_checks.h"
#include "pages/music_menu_icons.h"

namespace tarveny {
namespace {

std::string MusicNameWithBlanks(std::string text) {
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

QAction* AddCommand(QMenu& menu, const std::string& text, int32_t id, const QIcon& icon) {
    QAction* action = menu.addAction(icon, QString::fromStdString(text));
    action->setData(id);
    return action;
}

}  // namespace

void CMusicMenu::AddItem(const std::string& name, const std::string& path, int64_t size,
                         bool atFront) {
    CMusicMenuItem item{name, path, size};
    items_.insert(atFront ? items_.begin() : items_.end(), std::move(item));
}

// Songs whose names differ only in case or extension keep the order in which they were added.
void CMusicMenu::SortByName() {
    std::stable_sort(items_.begin(), items_.end(),
                     [](const CMusicMenuItem& first, const CMusicMenuItem& second) {
                         return ToLowerAscii(RemoveExtension(first.path)) <
                                ToLowerAscii(RemoveExtension(second.path));
                     });
}

void CMusicMenu::RemoveByPath(const std::string& path) {
    std::erase_if(items_, [&path](const CMusicMenuItem& item) { return EqualsNoCase(item.path, path); });
}

void CMusicMenu::RemoveAt(int32_t index) {
    if (index >= 0 && index < GetCount()) {
        items_.erase(items_.begin() + index);
    }
}

// The pointer refers into the list and is good only until the list next changes.
const CMusicMenuItem* CMusicMenu::GetAt(int32_t index) const {
    return index >= 0 && index < GetCount() ? &items_[static_cast<size_t>(index)] : nullptr;
}

void CMusicMenu::BuildItems(QMenu& menu, int32_t base) const {
    const int32_t count = std::min(GetCount(), kMaxItems);
    for (int32_t index = 0; index < count; ++index) {
        const CMusicMenuItem& item = items_[static_cast<size_t>(index)];
        // The 5 is item field 1 times 4 plus kind 1. With base 5120, index 0 gives 5125 and index
        // 254 gives 6141, whose "Choose" id 6142 is still below the next group at 6144.
        const int32_t id = base + 5 + 4 * index;
        const std::string title = RemoveExtension(GetFileName(item.path));
        if (flat_) {
            // Recent songs carry kind 1 just like "Download", so only group 4 tells the two apart.
            AddCommand(menu, title, id, MusicSongIcon());
            continue;
        }
        QMenu* song = menu.addMenu(MusicSongIcon(), QString::fromStdString(MusicNameWithBlanks(title)));
        // Checked while the menu is built; a file that arrives later does not change the entries.
        const bool present = FileExists(item.path);
        AddCommand(*song, "Download", id, MusicDownloadIcon())->setEnabled(!present);
        AddCommand(*song, "Choose", id + 1, MusicSongIcon())->setEnabled(present);
    }
}

}  // namespace tarveny
