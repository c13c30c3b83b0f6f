/*
 * Checks the music menu from the files in a music folder to the ids in the finished pop-up. Build
 * reads the folder and the profile into categories, where 0 holds the recent songs and the folders
 * follow from 1, and BuildPopup turns them into submenus. Each song's actions carry a number that
 * DecodeMusicMenuCommand can split again, and the size of its song field limits how many songs a
 * category shows. AddRecent saves its list to the profile, from which a later Build reads it back.
 */
#include "pages/music_main_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <filesystem>
#include <fstream>

#include "core/music_bundle/music_descriptor.h"
#include "pages/music_menu_icons.h"
#include "platform/profile.h"
#include "tests/support/test_environment.h"

namespace tarveny {
namespace {

class MusicMainMenuTest : public test::EnvironmentTest {
protected:
    MusicMainMenuTest() : music_((environment_.Root() / "Music").string()) {}

    // Creates the missing folders on the way, so music_ itself first appears with the first file.
    // The text is not real music, as only names and presence count here.
    std::string Write(const std::string& relative, const std::string& text = "song") const {
        const std::filesystem::path path = std::filesystem::path(music_) / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
        return path.string();
    }
    // Returns bare file names in menu order, unsorted, so the order is checked too. A category
    // that does not exist gives an empty list.
    std::vector<std::string> Paths(int32_t category) const {
        std::vector<std::string> paths;
        const CMusicMenu* menu = menu_.GetCategory(category);
        for (int32_t index = 0; menu != nullptr && index < menu->GetCount(); ++index) {
            paths.push_back(std::filesystem::path(menu->GetAt(index)->path).filename().string());
        }
        return paths;
    }
    // Looks only at direct entries that open a submenu and compares the whole title; the result is
    // null if none matches.
    static QMenu* SubMenu(const QMenu& menu, const QString& title) {
        for (QAction* action : menu.actions()) {
            if (action->menu() != nullptr && action->text() == title) {
                return action->menu();
            }
        }
        return nullptr;
    }

    std::string music_;
    CMusicMainMenu menu_;
};

// An id is group * 1024 + song field * 4 + kind, and the song field counts from 1. So 5130 is 5 *
// 1024 + 2 * 4 + 2, which gives group 5, item 1 and kind 2.
TEST(MusicMenuCommandTest, IdsDecodeIntoGroupItemAndKind) {
    const struct {
        int32_t id;
        int32_t group;
        int32_t item;
        int32_t kind;
    } cases[] = {
        {5 * 1024 + 2 * 4 + 2, 5, 1, 2},  // "Choose" of the 2nd song of the 1st category
        {4 * 1024 + 3 * 4 + 1, 4, 2, 1},  // the 3rd recent song
        {5 * 1024 + 0 * 4 + 2, 5, -1, 2},  // an item field of 0: no song
        {CMusicMainMenu::kNoMusicId, 3, -1, 0},
    };
    for (const auto& test : cases) {
        const MusicMenuCommand command = DecodeMusicMenuCommand(test.id);
        EXPECT_EQ(command.group, test.group) << test.id;
        EXPECT_EQ(command.item, test.item) << test.id;
        EXPECT_EQ(command.kind, test.kind) << test.id;
    }
}

TEST_F(MusicMainMenuTest, CategoriesListTheirBundlesAndTheSongsOfferedForDownload) {
    Write("Pop/My_Song.ac3");
    Write("Pop/b.ac3");
    // A descriptor beside its song must not add a second entry, and the mp3 below must not be
    // listed at all.
    Write("Pop/b.tp3");
    Write("Pop/a.mp3");
    // Only the descriptor exists for this song, so it is listed as one that can still be fetched,
    // with the size taken from the descriptor.
    MusicDescriptor later{"Later", "Later", "Band", "Pop", 123456};
    ASSERT_TRUE(later.Save(music_ + "/Pop/Later.tp3"));
    Write("Rock/Loud.ac3");
    menu_.Build(AppProfile(), music_, true);
    ASSERT_EQ(menu_.GetCategoryCount(), 3);
    EXPECT_EQ(menu_.GetCategory(1)->GetTitle(), "Pop");
    // The order ignores case: by plain character codes, b.ac3 would come last.
    EXPECT_EQ(Paths(1), (std::vector<std::string>{"b.ac3", "Later.ac3", "My_Song.ac3"}));
    EXPECT_EQ(menu_.GetCategory(1)->GetAt(1)->name, "Pop/Later.jpg");
    EXPECT_EQ(menu_.GetCategory(1)->GetAt(1)->size, 123456);

    QMenu popup;
    menu_.BuildPopup(popup);
    QMenu* pop = SubMenu(popup, "Pop");
    ASSERT_NE(pop, nullptr);
    EXPECT_FALSE(pop->icon().pixmap(16, 16).isNull());
    EXPECT_FALSE(MusicDownloadIcon().pixmap(16, 16).isNull());
    QMenu* mySong = SubMenu(*pop, "My Song");
    ASSERT_NE(mySong, nullptr);
    // My_Song is third in category 1, so its field is 3 and its group 4 + 1 = 5, giving 5133 and
    // 5134. The song is present, so only the second action is enabled; for Later it is the other
    // way round.
    EXPECT_EQ(mySong->actions()[0]->data().toInt(), 5 * 1024 + 4 * 3 + 1);
    EXPECT_FALSE(mySong->actions()[0]->isEnabled());
    EXPECT_EQ(mySong->actions()[1]->data().toInt(), 5 * 1024 + 4 * 3 + 2);
    EXPECT_TRUE(mySong->actions()[1]->isEnabled());
    QMenu* laterSong = SubMenu(*pop, "Later");
    ASSERT_NE(laterSong, nullptr);
    EXPECT_TRUE(laterSong->actions()[0]->isEnabled());
    EXPECT_FALSE(laterSong->actions()[1]->isEnabled());
}

TEST_F(MusicMainMenuTest, ACategoryListsAtMost255Songs) {
    for (int song = 0; song < 300; ++song) {
        // Starting at 1000 gives the numbers equal length, so their text order is also their
        // numeric order.
        Write("Many/song" + std::to_string(1000 + song) + ".ac3");
    }
    menu_.Build(AppProfile(), music_, true);
    QMenu popup;
    menu_.BuildPopup(popup);
    QMenu* many = SubMenu(popup, "Many");
    ASSERT_NE(many, nullptr);
    // The song field has 256 values (1024 / 4) and 0 means no song, which leaves 255.
    EXPECT_EQ(many->actions().size(), 255);
}

TEST_F(MusicMainMenuTest, RecentSongsKeepSixMostRecentFirstWithoutDuplicates) {
    std::vector<std::string> songs;
    for (int song = 0; song < 7; ++song) {
        songs.push_back(Write("own/song" + std::to_string(song) + ".mp3"));
        menu_.AddRecent(songs.back(), AppProfile());
    }
    EXPECT_EQ(Paths(0), (std::vector<std::string>{"song6.mp3", "song5.mp3", "song4.mp3",
                                                  "song3.mp3", "song2.mp3", "song1.mp3"}));
    // Adding a song that is already listed moves it to the front, and the count stays at six.
    menu_.AddRecent(songs[3], AppProfile());
    EXPECT_EQ(Paths(0), (std::vector<std::string>{"song3.mp3", "song6.mp3", "song5.mp3",
                                                  "song4.mp3", "song2.mp3", "song1.mp3"}));
    EXPECT_EQ(AppProfile().GetString("LRUMusic", "Path1"), songs[3]);
    EXPECT_EQ(AppProfile().GetString("LRUMusic", "Path6"), songs[1]);
    // The saved list still names this file, so Build has to skip it, which leaves five songs in
    // their old order.
    std::filesystem::remove(songs[5]);
    menu_.Build(AppProfile(), music_, true);
    EXPECT_EQ(Paths(0), (std::vector<std::string>{"song3.mp3", "song6.mp3", "song4.mp3",
                                                  "song2.mp3", "song1.mp3"}));
}

}  // namespace
}  // namespace tarveny
