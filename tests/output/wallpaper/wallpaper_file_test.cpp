/*
 * Checks that each wallpaper is written under the next number and that the clean-up removes older
 * wallpapers but leaves other files alone.
 */
#include "output/wallpaper/wallpaper_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/picture/picture.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

class WallpaperFileTest : public test::TempFolderTest {
protected:
    // A grey picture of 8 by 6 pixels at 3 bytes each, 144 bytes in all. The folder is only named
    // here, so the first write has to create it.
    WallpaperFileTest() {
        picture_.SetPixels(std::vector<uint8_t>(static_cast<size_t>(8) * 6 * 3, 0x80), 8, 6);
        folder_ = temp_.File("Wallpaper");
    }
    Picture picture_;
    std::string folder_;
};

TEST_F(WallpaperFileTest, EachFileGetsANewNameAndOnlyTheKeptOneStays) {
    const std::string first = WriteWallpaperFile(picture_, folder_);
    const std::string second = WriteWallpaperFile(picture_, folder_);
    EXPECT_EQ(std::filesystem::path(first).filename(), "wallpaper-0.png");
    EXPECT_EQ(std::filesystem::path(second).filename(), "wallpaper-1.png");
    test::WriteTestFile(folder_ + "/notes.txt", "mine");
    RemoveOlderWallpapers(folder_, second);
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_TRUE(std::filesystem::exists(second));
    EXPECT_TRUE(std::filesystem::exists(folder_ + "/notes.txt"));
    Picture read;
    ASSERT_TRUE(read.LoadFile(second));
    EXPECT_EQ(read.GetWidth(), 8);
    // Number 0 is free again by now, but the next file is 2: numbering goes on after the file that
    // was kept.
    EXPECT_EQ(std::filesystem::path(WriteWallpaperFile(picture_, folder_)).filename(), "wallpaper-2.png");
}

TEST_F(WallpaperFileTest, AFolderThatCannotBeMadeGivesNoFile) {
    test::WriteTestFile(temp_.File("blocked"), "a file, not a folder");
    // A folder cannot be created below a plain file. The failure comes back as an empty path, not
    // as an exception.
    EXPECT_EQ(WriteWallpaperFile(picture_, temp_.File("blocked") + "/Wallpaper"), "");
}

}  // namespace
}  // namespace tarveny
