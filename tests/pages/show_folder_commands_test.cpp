/*
 * Runs the folder commands on a real folder tree and checks both the directories left on disk and
 * the prompts shown. The fixture builds Family, with one show in it, and Friends below the
 * environment's documents folder, and hands that root to the commands. The environment records the
 * prompt texts, so a test reads the last one to learn which message a refusal gave, and sets the
 * answer before a command that asks a question.
 */
#include "pages/show_folder_commands.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/test_environment.h"

namespace tarveny {
namespace {

class ShowFolderCommandsTest : public ::testing::Test {
protected:
    ShowFolderCommandsTest()
        : shows_(environment_.DocumentsFolder() / "My Tarveny Shows"), commands_(shows_.string()) {
        std::filesystem::create_directories(shows_ / "Family");
        std::filesystem::create_directories(shows_ / "Friends");
        std::ofstream(shows_ / "Family" / "Beach.qvm") << "show";
    }

    std::vector<std::string> Prompts() { return environment_.Prompts().Texts(); }

    test::TestEnvironment environment_;
    // Must stay between environment_ and commands_: members are initialised in declaration order,
    // and each of the three is built from the one before it.
    std::filesystem::path shows_;
    ShowFolderCommands commands_;
};

// Cleaning trims the blanks at both ends and puts an underscore for a forbidden character, so
// "a/b?" becomes "a_b_".
TEST_F(ShowFolderCommandsTest, NewFolderNamesAreCleanedAndMustBeFree) {
    const struct {
        std::string entry;
        std::optional<std::string> made;
        std::string message;
    } cases[] = {
        {"  Holidays 2026 ", "Holidays 2026", ""},
        {"a/b?", "a_b_", ""},
        {"Friends", std::nullopt,
         "Unable to create a folder! A folder with the same name already exist."},
        {"   ", std::nullopt, "Unable to create a folder!"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.entry);
        // The prompts pile up over the cases, so back() is this case's message only if the count
        // has grown.
        const size_t before = Prompts().size();
        EXPECT_EQ(commands_.CreateNamed(test.entry), test.made);
        if (test.made) {
            EXPECT_TRUE(std::filesystem::is_directory(shows_ / *test.made));
        }
        const std::vector<std::string> prompts = Prompts();
        EXPECT_EQ(prompts.size() > before ? prompts.back() : "", test.message);
    }
}

TEST_F(ShowFolderCommandsTest, RenameKeepsTheShowsAndRefusesATakenName) {
    // A new name that differs only in case is turned down silently, without a prompt.
    EXPECT_EQ(commands_.RenameTo("Family", "FAMILY"), std::nullopt);
    EXPECT_TRUE(Prompts().empty());
    EXPECT_EQ(commands_.RenameTo("Family", "Friends"), std::nullopt);
    EXPECT_EQ(Prompts().back(),
              "Unable to create a folder! A folder with the same name already exist.");
    EXPECT_EQ(commands_.RenameTo("Family", "???"), "___");
    EXPECT_TRUE(std::filesystem::exists(shows_ / "___" / "Beach.qvm"));
    EXPECT_EQ(commands_.RenameTo("Missing", "Other"), std::nullopt);
    EXPECT_EQ(Prompts().back(), "Unable to rename a folder!");
}

TEST_F(ShowFolderCommandsTest, DeleteRemovesAFolderWithItsShowsAfterTheQuestion) {
    environment_.Prompts().SetAnswer(PromptAnswer::No);
    EXPECT_FALSE(commands_.DeleteFolder("Family"));
    EXPECT_TRUE(std::filesystem::exists(shows_ / "Family" / "Beach.qvm"));
    environment_.Prompts().SetAnswer(PromptAnswer::Yes);
    EXPECT_TRUE(commands_.DeleteFolder("Family"));
    EXPECT_FALSE(std::filesystem::exists(shows_ / "Family"));
    EXPECT_EQ(Prompts().back(),
              "Are you sure you want to delete this folder with all shows inside?");
}

TEST_F(ShowFolderCommandsTest, WithoutAFolderNothingHappensToTheShowsFolder) {
    // An empty name appended to a path gives the shows folder itself, so going on here would hit
    // both folders in it.
    EXPECT_FALSE(commands_.DeleteFolder(""));
    EXPECT_EQ(commands_.RenameFolder(nullptr, ""), std::nullopt);
    EXPECT_EQ(commands_.RenameTo("", "Other"), std::nullopt);
    EXPECT_TRUE(Prompts().empty());
    EXPECT_TRUE(std::filesystem::exists(shows_ / "Family" / "Beach.qvm"));
    EXPECT_TRUE(std::filesystem::exists(shows_ / "Friends"));
}

}  // namespace
}  // namespace tarveny
