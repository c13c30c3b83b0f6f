/*
 * Drives the page that chooses between a theme show and a custom show, by sending it the commands
 * its controls would send. A fake document and a recording main window stand behind the page, so
 * the tests read the outcome from the document's fields, the recorded page changes and the flags
 * in AppState. Those services and flags are shared by the whole program, so the fixture sets them
 * up before the page starts and withdraws the services at the end.
 */
#include "pages/choose_show_type_tab_dlg.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/event_wait.h"
#include "tests/support/test_environment.h"
#include "tests/support/ui_service_fakes.h"
#include "ui/controls/picture_check.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"

namespace tarveny {
namespace {

// Page, document and window are members, so each test gets fresh ones.
class ChooseShowTypeTabDlgTest : public ::testing::Test {
protected:
    ChooseShowTypeTabDlgTest()
        : document_(environment_.DocumentsFolder() / "show.qvm"), page_(nullptr) {
        // The flags are static and would otherwise carry over from an earlier test.
        AppState::Reset();
        std::ofstream(document_.GetFilePath()) << "show";
        SetShowDocument(&document_);
        SetMainWindowServices(&window_);
        // The page is started last, when the document and the window it works with are in place.
        page_.EnsureInitialized();
        page_.OnActivate();
    }
    // The global pointers are cleared while the fakes they point to still exist.
    ~ChooseShowTypeTabDlgTest() override {
        SetMainWindowServices(nullptr);
        SetShowDocument(nullptr);
    }

    bool Checked(int32_t id) {
        return dynamic_cast<CPictureCheck&>(*page_.GetDlgItem(id)).GetCheck();
    }

    test::TestEnvironment environment_;
    test::FakeShowDocument document_;
    test::RecordingMainWindowServices window_;
    CChooseShowTypeTabDlg page_;
};

// Type 3 goes with the theme check and type 4 with the custom check, and the label beside a check
// works like the check itself. The page starts on theme and the cases alternate 4, 3, 4, 3, so
// each click is a real change.
TEST_F(ChooseShowTypeTabDlgTest, ChoicesChangeTheCardTypeAndMarkThePagesStale) {
    EXPECT_TRUE(Checked(CChooseShowTypeTabDlg::kThemeCheckId));
    const struct {
        int32_t clicked;
        int32_t cardType;
    } cases[] = {
        {CChooseShowTypeTabDlg::kCustomLabelId, 4},
        {CChooseShowTypeTabDlg::kThemeCheckId, 3},
        {CChooseShowTypeTabDlg::kCustomCheckId, 4},
        {CChooseShowTypeTabDlg::kThemeLabelId, 3},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.clicked);
        // Cleared in each round, so that the stale flags below can come from this click alone.
        AppState::Reset();
        page_.OnCommand(test.clicked, STN_CLICKED);
        EXPECT_EQ(document_.cardType, test.cardType);
        EXPECT_EQ(Checked(CChooseShowTypeTabDlg::kThemeCheckId), test.cardType == 3);
        EXPECT_EQ(Checked(CChooseShowTypeTabDlg::kCustomCheckId), test.cardType == 4);
        EXPECT_TRUE(AppState::IsTemplateListStale());
        EXPECT_TRUE(AppState::IsCollectPageStale());
        EXPECT_TRUE(AppState::IsDecoratePageStale());
        EXPECT_TRUE(AppState::IsTransitionEditorStale());
    }
    EXPECT_TRUE(document_.modified);
}

TEST_F(ChooseShowTypeTabDlgTest, BackToMenuSavesAndPlays) {
    document_.modified = true;
    page_.OnCommand(CChooseShowTypeTabDlg::kBackToMenuId, BN_CLICKED);
    // The save runs as busy work, so its results are checked after that work has ended.
    ASSERT_TRUE(test::WaitForBusyWork(page_));
    EXPECT_EQ(document_.saves, 1);
    EXPECT_TRUE(AppState::IsShowSaved());
    EXPECT_EQ(window_.calls.back(), "ShowPage 5 activate");
}

TEST_F(ChooseShowTypeTabDlgTest, AFailingSaveStaysWithTheMessage) {
    document_.modified = true;
    document_.saveFails = true;
    page_.OnCommand(CChooseShowTypeTabDlg::kBackToMenuId, BN_CLICKED);
    ASSERT_TRUE(test::WaitForBusyWork(page_));
    EXPECT_EQ(environment_.Prompts().Texts(),
              std::vector<std::string>{"Failed to save the show to disk!"});
    // No page change is recorded, and the show stays modified, so the changes are not taken for
    // saved.
    EXPECT_TRUE(window_.calls.empty());
    EXPECT_TRUE(document_.modified);
    EXPECT_FALSE(AppState::IsShowSaved());
}

TEST_F(ChooseShowTypeTabDlgTest, NextCollectsPhotosAndBackTakesTheCommonRoad) {
    page_.OnCommand(CChooseShowTypeTabDlg::kNextId, BN_CLICKED);
    EXPECT_EQ(window_.calls.back(), "ShowPage 9 activate");
    document_.modified = true;
    document_.newShow = true;
    // The answer has to be set before the click that raises the question. With No, the modified
    // new show is closed and page 0 comes up.
    environment_.Prompts().SetAnswer(PromptAnswer::No);
    page_.OnCommand(CChooseShowTypeTabDlg::kBackId, BN_CLICKED);
    EXPECT_EQ(window_.closedShows, 1);
    EXPECT_EQ(window_.calls.back(), "ShowPage 0 activate");
}

}  // namespace
}  // namespace tarveny
