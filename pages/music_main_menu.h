#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pages/music_menu.h"

class QMenu;

namespace tarveny {

class Profile;

// What a music menu command means: id = group x 1024 + (item + 1) x 4 + kind. Group 1 is
// the template's music, 2 an MP3 of one's own, 3 no music, 4 the recent songs and 5 on
// the music categories in menu order; kind 1 "Download" (and every recent song), 2
// "Choose". item is -1 when the id names no song.
struct MusicMenuCommand {
    int32_t group = 0;
    int32_t item = -1;
    int32_t kind = 0;
};
MusicMenuCommand DecodeMusicMenuCommand(int32_t id);

// The music menu: "Use original template Music", "Choose my own MP3", "No music", the
// recently used MP3 files ("LRUMusic" Path1 to Path6, those that exist) and one sub-menu
// per subfolder of the music folder with its songs (".ac3" bundles, and songs known only
// by their ".tp3" descriptor, offered for download). Rebuilt before every opening.
class CMusicMainMenu {
public:
    static constexpr int32_t kTemplateMusicId = 1024;
    static constexpr int32_t kOwnMp3Id = 2048;
    static constexpr int32_t kNoMusicId = 3072;
    static constexpr int32_t kRecentCount = 6;

    // Reads the recent songs from the profile and the categories from the music folder;
    // songs known only by their descriptor are listed when downloads are offered.
    void Build(const Profile& profile, const std::string& musicFolder, bool offerDownloads);
    // Fills the pop-up menu; each action holds its command id in its data.
    void BuildPopup(QMenu& menu) const;
    // The path becomes the first recent song (without a duplicate, at most six), written
    // back to the profile.
    void AddRecent(const std::string& path, Profile& profile);

    // Category 0 is "Recently used MP3", the music categories follow.
    const CMusicMenu* GetCategory(int32_t index) const;
    int32_t GetCategoryCount() const { return static_cast<int32_t>(categories_.size()); }

private:
    void BuildRecent(const Profile& profile);
    void AddCategory(const std::string& folder, const std::string& name, bool offerDownloads);

    std::vector<CMusicMenu> categories_;
};

}  // namespace tarveny
