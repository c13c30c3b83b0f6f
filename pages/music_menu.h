#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pages/music_menu_item.h"

class QMenu;

namespace tarveny {

// One category of the music menu: its title and songs. A flat category (the recent songs)
// gives one command per song; the others give each song a sub-menu with "Download" and
// "Choose", one of them enabled by whether the song file exists.
class CMusicMenu {
public:
    // A category lists at most this many songs: the item field of a command id counts
    // 1 to 255, and a 256th song would spill into the next category's ids.
    static constexpr int32_t kMaxItems = 255;

    CMusicMenu(std::string title, bool flat) : title_(std::move(title)), flat_(flat) {}

    void AddItem(const std::string& name, const std::string& path, int64_t size, bool atFront);
    // By path without extension, without case.
    void SortByName();
    // Removes the song of that path (compared without case).
    void RemoveByPath(const std::string& path);
    // Nothing when there is no such index.
    void RemoveAt(int32_t index);
    const CMusicMenuItem* GetAt(int32_t index) const;
    int32_t GetCount() const { return static_cast<int32_t>(items_.size()); }
    const std::string& GetTitle() const { return title_; }
    bool IsFlat() const { return flat_; }
    // Appends the entries to the menu with the command base (category group x 1024); at
    // most kMaxItems songs.
    void BuildItems(QMenu& menu, int32_t base) const;

private:
    std::string title_;
    bool flat_;
    std::vector<CMusicMenuItem> items_;
};

}  // namespace tarveny
