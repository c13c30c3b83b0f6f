/*
 * Runs CreateNewShow with a fake document and checks the road of creating, saving and reading back
 * a new show. Success is visible in the document's state, the AppState flag and the profile; a
 * failure must return false, give one prompt and leave the flag unset. The fake writes no file, so
 * the tests decide whether the show can be read back by putting the file there or removing it.
 */
#include "pages/show_creation.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/profile.h"
#include "tests/support/test_environment.h"
#include "tests/support/ui_service_fakes.h"
#include "ui/services/app_state.h"

namespace tarveny {
namespace {

class ShowCreationTest : public ::testing::Test {
protected:
    // The folder Family is created on disk as well, since writing the show file does not create
    // its folder.
    ShowCreationTest() : document_(environment_.DocumentsFolder() / "Family" / "New_show.qvm") {
        AppState::Reset();
        std::filesystem::create_directories(environment_.DocumentsFolder() / "Family");
        choice_ = {"New show", "Family", 4, true};
    }

    // The fake saves nothing; a show it "saved" must be there to be read back.
    void WriteTheShowFile() { std::ofstream(document_.GetFilePath()) << "show"; }

    test::TestEnvironment environment_;
    test::FakeShowDocument document_;
    NewShowChoice choice_;
};

TEST_F(ShowCreationTest, ANewShowIsSavedReadBackAndMarkedNew) {
    // An old title is stored first to show that creating a show replaces what the profile
    // remembered from the previous one.
    AppProfile().SetString("MakeExeReg", "Title", "Old show");
    WriteTheShowFile();
    EXPECT_TRUE(CreateNewShow(document_, choice_));
    // The 4 and the 1 are the choice's number and its true flag in the fake's log.
    EXPECT_EQ(document_.calls.front(), "CreateNew " + choice_.folder + " 4 1");
    EXPECT_EQ(document_.title, "New show");
    EXPECT_EQ(document_.saves, 1);
    EXPECT_TRUE(document_.IsModified());
    EXPECT_TRUE(document_.IsNewShow());
    EXPECT_TRUE(AppState::IsNewShowCreated());
    EXPECT_EQ(AppProfile().GetString("MakeExeReg", "Title"), "********");
    EXPECT_EQ(AppProfile().GetString("ScreenSaver", "Name"), "********");
    EXPECT_TRUE(environment_.Prompts().Texts().empty());
}

TEST_F(ShowCreationTest, EachFailureIsToldAndStopsTheRoad) {
    // Each row fails one step later than the one before. With no photo slots the save is never
    // reached, so saves is 0; a failing save still counts as 1.
    const struct {
        const char* name;
        int32_t photoSlots;
        bool saveFails;
        bool fileThere;
        std::string message;
        int saves;
    } cases[] = {
        {"no default template", 0, false, true,
         "Unable to create this show! The default template is missing.", 0},
        {"the save fails", 20, true, true, "Unable to create this show!", 1},
        {"the show does not read back", 20, false, false,
         "Unable to open this show for editing! The file seems to be damaged.", 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh environment for each case starts with an empty prompt list, so exactly one
        // message can be expected.
        test::TestEnvironment environment;
        test::FakeShowDocument document(environment_.DocumentsFolder() / "Family" / "x.qvm");
        document.photoSlots = test.photoSlots;
        document.saveFails = test.saveFails;
        if (test.fileThere) {
            std::ofstream(document.GetFilePath()) << "show";
        } else {
            // The earlier rows have left x.qvm on disk, so it is removed for the case in which
            // reading back must fail.
            std::filesystem::remove(document.GetFilePath());
        }
        AppState::Reset();
        EXPECT_FALSE(CreateNewShow(document, choice_));
        EXPECT_EQ(environment.Prompts().Texts(), std::vector<std::string>{test.message});
        EXPECT_EQ(document.saves, test.saves);
        EXPECT_FALSE(AppState::IsNewShowCreated());
    }
}

}  // namespace
}  // namespace tarveny
