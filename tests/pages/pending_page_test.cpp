/*
 * Clicks the placeholder page's back button against fake document, window and player objects and
 * checks where the user ends up. The fixture registers the fakes globally, BackToMenu sends the
 * click, and the page's decision is read back from the recorded window calls, the document's
 * counters and the prompt texts. The modified and newShow flags together with the prompt's answer
 * select the branch under test.
 */
#include "pages/pending_page.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/test_environment.h"
#include "tests/support/ui_service_fakes.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"

namespace tarveny {
namespace {

class RecordingPlayer final : public PlayerPageServices {
public:
    std::string path;
    void SetPlayMode(const std::string& showPath) override { path = showPath; }
    bool SetPreviewMode(const std::string&, const std::string&) override { return true; }
    void SetBackPage(int32_t) override {}
};

// "Back to menu" of a placeholder takes the common road with the open show.
class PendingPageTest : public ::testing::Test {
protected:
    // The fakes are registered before the page initializes, and the destructor unregisters them
    // before the members they point to are destroyed. The document's path comes from environment_,
    // so environment_ has to stay declared ahead of document_.
    PendingPageTest()
        : document_(environment_.DocumentsFolder() / "show.qvm"),
          page_(nullptr, 277, 0xFFFFFF, "Collect Photos") {
        AppState::Reset();
        std::ofstream(document_.GetFilePath()) << "show";
        SetShowDocument(&document_);
        SetMainWindowServices(&window_);
        window_.player = &player_;
        page_.EnsureInitialized();
    }
    ~PendingPageTest() override {
        SetMainWindowServices(nullptr);
        SetShowDocument(nullptr);
    }

    void BackToMenu() { page_.OnCommand(PendingPage::kBackToMenuId, BN_CLICKED); }

    test::TestEnvironment environment_;
    test::FakeShowDocument document_;
    test::RecordingMainWindowServices window_;
    RecordingPlayer player_;
    PendingPage page_;
};

TEST_F(PendingPageTest, KeepsThePagesNumberAndTitle) {
    EXPECT_EQ(page_.GetDialogId(), 277);
    EXPECT_EQ(page_.GetTitle(), "Collect Photos");
}

TEST_F(PendingPageTest, AnUnchangedSavedShowGoesToThePlayer) {
    BackToMenu();
    // Comparing the whole list also fixes the order: the close is broadcast before the player
    // page, number 5, is shown.
    EXPECT_EQ(window_.calls,
              std::vector<std::string>({"BroadcastShowClosed", "ShowPage 5 activate"}));
    EXPECT_EQ(player_.path, document_.GetFilePath());
}

TEST_F(PendingPageTest, YesSavesThenPlays) {
    // No answer is set in this test, so it relies on the prompt's default acting as Yes.
    document_.modified = true;
    BackToMenu();
    EXPECT_EQ(document_.saves, 1);
    EXPECT_TRUE(AppState::IsShowSaved());
    EXPECT_EQ(window_.calls.back(), "ShowPage 5 activate");
    EXPECT_EQ(environment_.Prompts().Texts(),
              std::vector<std::string>{"Do you want to save changes to show?"});
}

TEST_F(PendingPageTest, AFailingSaveStaysWithTheShowOpenAndModified) {
    document_.modified = true;
    document_.saveFails = true;
    BackToMenu();
    EXPECT_TRUE(document_.modified);
    // An empty list means that not even BroadcastShowClosed was sent: a failed save ends the road
    // before anything is closed.
    EXPECT_TRUE(window_.calls.empty());
    EXPECT_EQ(environment_.Prompts().Texts().back(), "Failed to save the show to disk!");
    EXPECT_EQ(window_.closedShows, 0);
}

TEST_F(PendingPageTest, NoClosesANewShowAndGoesToTheMainMenu) {
    document_.modified = true;
    // newShow separates this case from the next one: the same No leads to page 0 here, but to page
    // 5 for a show that was saved before.
    document_.newShow = true;
    environment_.Prompts().SetAnswer(PromptAnswer::No);
    BackToMenu();
    EXPECT_EQ(window_.closedShows, 1);
    EXPECT_EQ(window_.calls.back(), "ShowPage 0 activate");
    EXPECT_EQ(document_.saves, 0);
}

TEST_F(PendingPageTest, NoReloadsASavedShowAndPlaysIt) {
    document_.modified = true;
    environment_.Prompts().SetAnswer(PromptAnswer::No);
    BackToMenu();
    EXPECT_EQ(window_.closedShows, 1);
    EXPECT_EQ(document_.calls.front(), "Reload");
    EXPECT_EQ(window_.calls.back(), "ShowPage 5 activate");
}

}  // namespace
}  // namespace tarveny
