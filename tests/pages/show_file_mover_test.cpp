/*
 * Moves real files between two folders of a temporary documents folder and checks the result code,
 * the files and the prompts of MoveShowFileToFolder. Every show gets its own short text, so the
 * tests can tell by content which file ended up under which name. Show writes a file and returns
 * its path, and Content reads it back.
 */
#include "pages/show_file_mover.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/test_environment.h"

namespace tarveny {
namespace {

class ShowFileMoverTest : public ::testing::Test {
protected:
    ShowFileMoverTest() : shows_(environment_.DocumentsFolder() / "My Tarveny Shows") {
        std::filesystem::create_directories(shows_ / "Family");
        std::filesystem::create_directories(shows_ / "Friends");
    }

    std::string Show(const std::string& folder, const std::string& name,
                     const std::string& content) {
        const std::filesystem::path path = shows_ / folder / name;
        // Opening the stream replaces an existing file. The same call can therefore supply a new
        // Family show after the earlier one was moved away.
        std::ofstream(path) << content;
        return path.string();
    }

    // Reads the first line, which is enough for the one-word texts used here. A file that is not
    // there gives an empty string.
    static std::string Content(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::string text;
        std::getline(in, text);
        return text;
    }

    test::TestEnvironment environment_;
    std::filesystem::path shows_;
};

TEST_F(ShowFileMoverTest, ADropOnItsOwnFolderDoesNothing) {
    const std::string show = Show("Family", "Beach.qvm", "beach");
    EXPECT_EQ(MoveShowFileToFolder(show, (shows_ / "Family").string()),
              ShowMoveResult::SameFolder);
    // The fixture creates no folder called FAMILY; the match with Family ignores case, so a
    // different spelling is no reason to move the show.
    EXPECT_EQ(MoveShowFileToFolder(show, (shows_ / "FAMILY").string()),
              ShowMoveResult::SameFolder);
    EXPECT_TRUE(std::filesystem::exists(show));
    EXPECT_TRUE(environment_.Prompts().Texts().empty());
}

TEST_F(ShowFileMoverTest, ANameClashTakesTheNextFreeCounterAfterAWarning) {
    Show("Friends", "Beach.qvm", "friends");
    const std::string friends = (shows_ / "Friends").string();
    EXPECT_EQ(MoveShowFileToFolder(Show("Family", "Beach.qvm", "first"), friends),
              ShowMoveResult::Moved);
    EXPECT_EQ(MoveShowFileToFolder(Show("Family", "Beach.qvm", "second"), friends),
              ShowMoveResult::Moved);
    // The show that was there first keeps its name and its text. The first newcomer takes counter
    // 0000, and the second finds both names in use and takes 0001.
    EXPECT_EQ(Content(shows_ / "Friends" / "Beach.qvm"), "friends");
    EXPECT_EQ(Content(shows_ / "Friends" / "Beach0000.qvm"), "first");
    EXPECT_EQ(Content(shows_ / "Friends" / "Beach0001.qvm"), "second");
    EXPECT_EQ(environment_.Prompts().Texts(),
              std::vector<std::string>({
                  "A show file name Beach.qvm is already exist in the target folder.The show "
                  "will be copied under a new name of Beach0000.qvm",
                  "A show file name Beach.qvm is already exist in the target folder.The show "
                  "will be copied under a new name of Beach0001.qvm",
              }));
}

TEST_F(ShowFileMoverTest, AFailedMoveIsTold) {
    // Gone.qvm is never created, so the move has no source and fails although the target folder
    // exists.
    EXPECT_EQ(MoveShowFileToFolder((shows_ / "Family" / "Gone.qvm").string(),
                                   (shows_ / "Friends").string()),
              ShowMoveResult::Failed);
    EXPECT_EQ(environment_.Prompts().Texts(),
              std::vector<std::string>{"Failed to move your show!"});
}

}  // namespace
}  // namespace tarveny
