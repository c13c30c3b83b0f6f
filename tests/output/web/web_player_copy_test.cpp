/*
 * Checks how CopyWebPlayer puts the shipped player into an export folder. Each test starts from a
 * small made-up player and an empty target, changes one side, runs the copy and compares the
 * folders by content and by name. A successful copy has to equal the shipped player exactly, and a
 * failed one has to leave the target as it was.
 */
#include "output/web/web_player_copy.h"

#include <gtest/gtest.h>

#include "tests/output/web/web_player_files.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

class WebPlayerCopyTest : public test::TempFolderTest {
  protected:
    void SetUp() override {
        test::WriteTestFile(Shipped() / "Web" / "ruffle" / "ruffle.js", "player script");
        // The length is given because the text starts with a null byte, at which a plain C string
        // would end.
        test::WriteTestFile(Shipped() / "Web" / "ruffle" / "module.wasm", std::string("\0asm", 4));
        test::WriteTestFile(Shipped() / "Web" / "ruffle" / "LICENSE_MIT", "MIT");
        // The target has to exist beforehand, since the copy refuses a missing one.
        fs::create_directories(Target());
    }
    fs::path Shipped() const { return temp_.Path() / "shipped"; }
    fs::path Target() const { return temp_.Path() / "site"; }
    fs::path ShippedPlayer() const { return Shipped() / "Web" / "ruffle"; }
};

TEST_F(WebPlayerCopyTest, CopiesTheShippedPlayerByteForByte) {
    test::WriteTestFile(Target() / "show.html", "page");
    ASSERT_TRUE(CopyWebPlayer(Shipped().string(), Target().string()));
    EXPECT_EQ(test::FilesBelow(Target() / "ruffle"), test::FilesBelow(ShippedPlayer()));
    EXPECT_EQ(test::NamesIn(Target()), (std::vector<std::string>{"ruffle", "show.html"}));
    // Another user needs the read bit to list the folder and the execute bit to enter it, so both
    // must be set.
    const fs::perms readable = fs::perms::others_read | fs::perms::others_exec;
    EXPECT_EQ(fs::status(Target() / "ruffle").permissions() & readable, readable)
        << "a web server reads it as another user";
}

TEST_F(WebPlayerCopyTest, ReplacesAnOlderCopyWhole) {
    test::WriteTestFile(Target() / "ruffle" / "ruffle.js", "old script");
    // The shipped player has no file of this name, so it would survive a copy that merely wrote
    // over the old folder.
    test::WriteTestFile(Target() / "ruffle" / "old-chunk.js", "old chunk");
    ASSERT_TRUE(CopyWebPlayer(Shipped().string(), Target().string()));
    EXPECT_EQ(test::FilesBelow(Target() / "ruffle"), test::FilesBelow(ShippedPlayer()));
    EXPECT_EQ(test::NamesIn(Target()), std::vector<std::string>{"ruffle"})
        << "no temporary folder stays";
}

TEST_F(WebPlayerCopyTest, WithoutAShippedPlayerTheOlderCopyStays) {
    test::WriteTestFile(Target() / "ruffle" / "ruffle.js", "old script");
    fs::remove_all(ShippedPlayer());
    EXPECT_FALSE(CopyWebPlayer(Shipped().string(), Target().string()));
    EXPECT_FALSE(CopyWebPlayer("", Target().string()));
    const std::string old = "old script";
    EXPECT_EQ(test::FilesBelow(Target()),
              (std::map<std::string, std::vector<uint8_t>>{
                  {"ruffle/ruffle.js", std::vector<uint8_t>(old.begin(), old.end())}}));
    // FilesBelow does not report empty folders, so the names are compared too, which would show
    // one left behind.
    EXPECT_EQ(test::NamesIn(Target()), std::vector<std::string>{"ruffle"});
}

TEST_F(WebPlayerCopyTest, AFileInThePlayersPlaceFailsAndStays) {
    test::WriteTestFile(Target() / "ruffle", "a file of the user");
    EXPECT_FALSE(CopyWebPlayer(Shipped().string(), Target().string()));
    EXPECT_EQ(test::NamesIn(Target()), std::vector<std::string>{"ruffle"});
    EXPECT_TRUE(fs::is_regular_file(Target() / "ruffle"));
}

TEST_F(WebPlayerCopyTest, AMissingTargetFolderFails) {
    EXPECT_FALSE(CopyWebPlayer(Shipped().string(), (temp_.Path() / "none").string()));
    // The failed call must not have created the folder on its way.
    EXPECT_FALSE(fs::exists(temp_.Path() / "none"));
}

}  // namespace
}  // namespace tarveny
