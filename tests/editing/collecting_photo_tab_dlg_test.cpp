#include "editing/collecting_photo_tab_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/files/path_names.h"
#include "platform/profile.h"
#include "show/template/photo_slot.h"
#include "tests/editing/editing_page_fixture.h"
#include "tests/support/event_wait.h"
#include "tests/support/ui_screenshots.h"
#include "ui/controls/link_label.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"

namespace tarveny {
namespace {

const std::string kUnreadableWarning = "These photos could not be read and show as blank pictures:";

// The page on a new show of three photo slots; the chooser is answered by the test.
class CollectingPhotoTabDlgTest : public test::EditingPageTest {
protected:
    CollectingPhotoTabDlgTest() : page_(nullptr) {
        // Notes what the page asked for and returns the answer as it stands at the time of the
        // call, so a test may set it after construction. Left unset, it is an empty optional,
        // which the page treats as a cancelled chooser.
        page_.SetPhotoChooser([this](QWidget*, const std::string& folder, int32_t maximum) {
            chooserFolders.push_back(folder);
            chooserMaximums.push_back(maximum);
            return answer;
        });
        page_.EnsureInitialized();
    }

    // Runs events until the photos' preparation on its worker has ended.
    void RunPreparation() { ASSERT_TRUE(test::WaitForBusyWork(page_)); }

    std::string CounterText() {
        // The cast to a reference throws std::bad_cast if the control has another type, so a wrong
        // control fails the test.
        return dynamic_cast<CLinkLabel&>(*page_.GetDlgItem(CCollectingPhotoTabDlg::kCounterId))
            .GetText();
    }

    std::optional<std::vector<std::string>> answer;
    std::vector<std::string> chooserFolders;
    std::vector<int32_t> chooserMaximums;
    // Declared last, so it is destroyed first, while the members used by its chooser callback
    // still exist.
    CCollectingPhotoTabDlg page_;
};

TEST_F(CollectingPhotoTabDlgTest, ANewShowWithoutPhotosOpensTheChooserOnce) {
    AppState::SetNewShowCreated();
    page_.OnActivate();
    // Activation only starts the timer; the chooser opens when that timer is delivered.
    EXPECT_TRUE(chooserFolders.empty());
    ASSERT_TRUE(page_.HasTimer(CCollectingPhotoTabDlg::kOpenChooserTimer));
    page_.DeliverTimer(CCollectingPhotoTabDlg::kOpenChooserTimer);
    EXPECT_EQ(chooserFolders.size(), 1u);
    EXPECT_FALSE(page_.HasTimer(CCollectingPhotoTabDlg::kOpenChooserTimer));
    // The show is still empty because the chooser was cancelled, yet a second activation does not
    // start the timer again. The signal for a new show works once.
    page_.OnActivate();
    EXPECT_FALSE(page_.HasTimer(CCollectingPhotoTabDlg::kOpenChooserTimer));
}

// The signal for a new show is not enough by itself: one photo already in the show keeps the timer
// from starting.
TEST_F(CollectingPhotoTabDlgTest, AShowWithPhotosDoesNotOpenTheChooser) {
    ASSERT_TRUE(document_->AddPhoto(WritePhoto("a.jpg"), false, 0xFFFFFF));
    AppState::SetNewShowCreated();
    page_.OnActivate();
    EXPECT_FALSE(page_.HasTimer(CCollectingPhotoTabDlg::kOpenChooserTimer));
}

TEST_F(CollectingPhotoTabDlgTest, TheChooserIsOfferedTheFreeSlotsAndAFullShowCannotAdd) {
    ASSERT_TRUE(document_->AddPhoto(WritePhoto("a.jpg"), false, 0xFFFFFF));
    page_.OnActivate();
    EXPECT_TRUE(page_.IsBusyWorkRunning()) << "the photo it shows loads on the worker";
    ASSERT_TRUE(test::WaitForBusyWork(page_));
    EXPECT_TRUE(document_->GetPhotoSlot(0)->IsPhotoLoaded());
    page_.OnCommand(CCollectingPhotoTabDlg::kAddPhotosId, BN_CLICKED);
    // Three slots less the one in use leave 2. The chooser is unanswered, so both stay free for
    // the loop below.
    ASSERT_EQ(chooserMaximums, std::vector<int32_t>{2});
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(document_->AddPhoto(WritePhoto("b" + std::to_string(i) + ".jpg"), false, 0));
    }
    // These photos went straight into the document, past the page, so its controls have to be
    // refreshed by hand.
    page_.UpdateControls();
    EXPECT_FALSE(page_.GetDlgItem(CCollectingPhotoTabDlg::kAddPhotosId)->isEnabled());
    EXPECT_EQ(CounterText(), "Number of photos: 3");
}

TEST_F(CollectingPhotoTabDlgTest, ThreePhotosArePreparedOnAWorkerInProgressMode) {
    answer = std::vector<std::string>{WritePhoto("one.jpg"), WritePhoto("two.jpg"),
                                      WritePhoto("three.jpg")};
    page_.OnActivate();
    page_.OnAddPhotos();
    // The slots are filled before the worker has finished; only the loading is still to come.
    EXPECT_EQ(document_->GetPhotoCount(), 3);
    EXPECT_TRUE(page_.IsBusy());
    EXPECT_FALSE(AppState::IsReady());
    EXPECT_FALSE(page_.GetDlgItem(CCollectingPhotoTabDlg::kAddPhotosId)->isEnabled());
    RunPreparation();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(document_->GetPhotoSlot(i)->IsPhotoLoaded()) << i;
    }
    // The fraction counts the photos done before the current one: at the third of three it is 2 /
    // 3, and it stays there when the work ends.
    EXPECT_NEAR(page_.GetProgressFraction(), 2.0f / 3, 1e-5) << "the last photo's progress was shown";
    EXPECT_FALSE(page_.IsBusy());
    EXPECT_TRUE(AppState::IsReady());
    EXPECT_TRUE(page_.GetDlgItem(CCollectingPhotoTabDlg::kCaptionId)->isEnabled()) << "the page is on again";
    EXPECT_EQ(CounterText(), "Number of photos: 3");
    EXPECT_TRUE(Prompts().empty());
    // The folder of the chosen photos is stored for the next time the chooser opens.
    EXPECT_EQ(AppProfile().GetString("Insert Photo", "Path"),
              environment_.DocumentsFolder().string());
}

TEST_F(CollectingPhotoTabDlgTest, AFolderThatIsGoneLeavesTheChooserItsOwnFolderAndCancelChangesNothing) {
    AppProfile().SetString("Insert Photo", "Path", (environment_.Root() / "gone").string());
    page_.OnActivate();
    page_.OnAddPhotos();
    ASSERT_EQ(chooserFolders.size(), 1u);
    EXPECT_EQ(chooserFolders[0], "") << "the chooser opens where it was last, else on the pictures";
    EXPECT_EQ(document_->GetPhotoCount(), 0);
    // A cancelled chooser must not overwrite the stored folder, even though that folder no longer
    // exists.
    EXPECT_EQ(AppProfile().GetString("Insert Photo", "Path"),
              (environment_.Root() / "gone").string());
    EXPECT_FALSE(page_.IsBusyWorkRunning());
    EXPECT_TRUE(AppState::IsReady());
}

TEST_F(CollectingPhotoTabDlgTest, APhotoThatCannotBeReadIsNamedAndStillCounted) {
    // The worker may read the photos at once: the damaged one is damaged from the start.
    const std::string damaged = (environment_.DocumentsFolder() / "damaged.jpg").string();
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // page reads it.
    std::ofstream(damaged) << "no photo in here";
    answer = std::vector<std::string>{WritePhoto("kept.jpg"), damaged};
    page_.OnActivate();
    page_.OnAddPhotos();
    RunPreparation();
    // An unreadable photo keeps its slot and is counted; the warning lists it by file name without
    // the folder.
    EXPECT_EQ(document_->GetPhotoCount(), 2);
    EXPECT_FALSE(document_->GetPhotoSlot(0)->IsPhotoUnreadable());
    EXPECT_TRUE(document_->GetPhotoSlot(1)->IsPhotoUnreadable());
    EXPECT_EQ(Prompts(), std::vector<std::string>{kUnreadableWarning + "\ndamaged.jpg"});
}

TEST_F(CollectingPhotoTabDlgTest, SideButtonsLeadToTheirPagesAndTheOwnOneNowhere) {
    page_.OnActivate();
    const struct {
        int32_t button;
        const char* call;
    } cases[] = {
        {1428, "ShowPage 2 activate"},
        {1430, "ShowPage 4 activate"},
        {1429, "ShowPage 3 activate"},
        {1462, "ShowPage 13 activate"},
    };
    for (const auto& test : cases) {
        // Cleared for each button, so the comparison sees the calls of a single press.
        window_.calls.clear();
        page_.OnCommand(test.button, BN_CLICKED);
        EXPECT_EQ(window_.calls, std::vector<std::string>{test.call}) << test.button;
    }
    window_.calls.clear();
    // This is the page's own button, so pressing it must not ask the window for a page change.
    page_.OnCommand(1432, BN_CLICKED);
    EXPECT_TRUE(window_.calls.empty());
}

TEST_F(CollectingPhotoTabDlgTest, ShowsTheCountAndTheRowOfButtonsOnItsPage) {
    ASSERT_TRUE(document_->AddPhoto(WritePhoto("a.jpg"), false, 0xFFFFFF));
    QWidget host;
    host.resize(900, 620);
    // Declared after host so that it is destroyed before its parent.
    CCollectingPhotoTabDlg page(&host);
    page.Create(&host);
    page.setGeometry(0, 0, 900, 620);
    page.Layout(0, 0, 900, 620);
    page.OnActivate();
    const QImage image = test::ShowAndGrab(host, "collect-photos-page-sample");
    QWidget* back = page.GetDlgItem(EditingSideButtons::kBackToMenuId);
    // QRect::right() is left + width - 1, so a button that ends 10 pixels before the edge of a 900
    // pixel page reports 889.
    EXPECT_EQ(back->geometry().right(), 900 - 10 - 1);
    EXPECT_LT(back->geometry().bottom(), 620);
    // Checked after the host has been shown, because isVisible() is false for a child of a hidden
    // window in any case.
    EXPECT_FALSE(page.GetDlgItem(EditingSideButtons::kNextId)->isVisible());
    EXPECT_EQ(test::ColorAt(image, {300, 40}), 0xFFFFFEu);
    EXPECT_EQ(dynamic_cast<CLinkLabel&>(*page.GetDlgItem(CCollectingPhotoTabDlg::kCounterId)).GetText(),
              "Number of photos: 1");
}

}  // namespace
}  // namespace tarveny
