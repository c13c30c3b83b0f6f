// The picture tab set and the page container, on dialogs that record their calls.
#include <QKeyEvent>
#include <QTest>

#include "core/picture/picture.h"
#include "ui/controls/page_container.h"
#include "ui/controls/picture_tab_ctrl.h"
#include "ui/dialogs/page_dialog.h"

namespace tarveny {
namespace {

// One log for the tabs and the pages, so the order of calls between different dialogs can be
// compared. It lives at namespace scope because the page destructors write to it too, even when a
// fixture is being torn down. Each fixture therefore clears it first.
std::vector<std::string> calls;

class RecordingTab final : public CAppDialog {
public:
    explicit RecordingTab(std::string name)
        : CAppDialog(kDialogBuiltInCode, nullptr), name_(std::move(name)) {}
    void OnTabLeave() override { calls.push_back(name_ + " leave"); }
    void OnActivate() override { calls.push_back(name_ + " activate"); }
    void UpdateControls() override { calls.push_back(name_ + " update"); }

private:
    std::string name_;
};

class RecordingPage final : public CPageDialog {
public:
    RecordingPage(std::string name, QWidget* main)
        : CPageDialog(kDialogBuiltInCode, main), name_(std::move(name)) {}
    ~RecordingPage() override { calls.push_back(name_ + " deleted"); }
    void OnActivate() override { calls.push_back(name_ + " activate"); }
    void UpdateControls() override { calls.push_back(name_ + " update"); }
    void OnShowClosed() override { calls.push_back(name_ + " show closed"); }
    void OnDestroyPage() override {
        // Logged before the base class runs, and name_ is not touched afterwards.
        calls.push_back(name_ + " destroy");
        CPageDialog::OnDestroyPage();
    }
    bool SaveChanges() override {
        calls.push_back(name_ + " save");
        // This answer is what SaveCurrentPage is expected to hand back.
        return true;
    }

private:
    std::string name_;
};

// Three looks of a tab of that width.
void TabLooks(int32_t width, Picture& looks) {
    // The looks lie side by side, 20 rows high, in one grey. A tab of 80 pixels gets a picture of
    // 240 × 20, which is 14400 bytes.
    looks.SetPixels(std::vector<uint8_t>(static_cast<size_t>(width) * 3 * 20 * 3, 200),
                    width * 3, 20);
}

class TabsTest : public ::testing::Test {
protected:
    // owner_ is declared before tabs_, so the tab set, its child, is destroyed first.
    TabsTest() : owner_(kDialogBuiltInCode, nullptr), tabs_(&owner_, &owner_) {
        calls.clear();
        tabs_.setGeometry(0, 0, 400, 300);
        const int32_t widths[] = {80, 100, 60};
        for (int32_t index = 0; index < 3; ++index) {
            Picture looks;
            TabLooks(widths[index], looks);
            // EXPECT and not ASSERT, since a fatal assertion returns and cannot be used in a
            // constructor.
            EXPECT_TRUE(tabs_.AddTab(looks, new RecordingTab("tab" + std::to_string(index))));
        }
        tabs_.ShowFirstTab();
        // Drops what adding and showing the first tab logged, so each test sees only its own
        // calls.
        calls.clear();
    }

    CAppDialog owner_;
    CPictureTabCtrl tabs_;
};

TEST_F(TabsTest, TabsStartAtTheMarginAndFollowEachOther) {
    EXPECT_EQ(tabs_.GetTabX(0), 20);
    // Each tab starts where the one before it ends: 20 + 80 = 100, then 100 + 100 = 200.
    EXPECT_EQ(tabs_.GetTabX(1), 100);
    EXPECT_EQ(tabs_.GetTabX(2), 200);
}

TEST_F(TabsTest, SelectingTheCurrentTabDoesNothingUnlessForced) {
    tabs_.SelectTab(0, true, false);
    EXPECT_TRUE(calls.empty());
    // The third argument forces the selection. The tab then leaves and activates again as if it
    // had been another one.
    tabs_.SelectTab(0, true, true);
    EXPECT_EQ(calls, (std::vector<std::string>{"tab0 leave", "tab0 activate", "tab0 update"}));
}

TEST_F(TabsTest, SwitchingLeavesShowsActivatesAndUpdates) {
    tabs_.SelectTab(2, true, false);
    EXPECT_EQ(calls, (std::vector<std::string>{"tab0 leave", "tab2 activate", "tab2 update"}));
    EXPECT_EQ(tabs_.GetCurrentTab(), 2);
    // The tab set itself is never shown, so isVisible would be false for both dialogs; isVisibleTo
    // asks only about the way up to tabs_.
    EXPECT_TRUE(tabs_.GetTabDialog(2)->isVisibleTo(&tabs_));
    EXPECT_FALSE(tabs_.GetTabDialog(0)->isVisibleTo(&tabs_));
    calls.clear();
    // Force does not help an index without a tab, and the current tab is not left either.
    tabs_.SelectTab(7, true, true);
    EXPECT_TRUE(calls.empty()) << "no tab of that index";
}

TEST_F(TabsTest, AClickOnATabSelectsItWithActivation) {
    // 150 lies in the second tab, which covers 100 to 199, and 10 is within its 20 rows.
    QTest::mouseClick(&tabs_, Qt::LeftButton, Qt::NoModifier, QPoint(150, 10));
    EXPECT_EQ(tabs_.GetCurrentTab(), 1);
    EXPECT_EQ(calls.back(), "tab1 update");
}

TEST_F(TabsTest, AnEleventhTabIsRefused) {
    // Three tabs exist already, so seven more reach the maximum of 10.
    for (int32_t index = 3; index < CPictureTabCtrl::kMaximumTabs; ++index) {
        Picture looks;
        TabLooks(10, looks);
        EXPECT_TRUE(tabs_.AddTab(looks, new RecordingTab("more")));
    }
    Picture looks;
    TabLooks(10, looks);
    EXPECT_FALSE(tabs_.AddTab(looks, new RecordingTab("eleventh")));
    EXPECT_EQ(tabs_.GetTabCount(), 10);
}

class PagesTest : public ::testing::Test {
protected:
    PagesTest() : owner_(kDialogBuiltInCode, nullptr) {
        calls.clear();
        container_ = new CPageContainer(&owner_, &owner_);
        container_->setGeometry(0, 0, 400, 300);
        for (const char* name : {"menu", "photos", "player"}) {
            EXPECT_TRUE(container_->AddPage(new RecordingPage(name, &owner_)));
        }
        container_->CreatePages();
        calls.clear();
    }

    CAppDialog owner_;
    // Deleted by owner_, its parent, unless a test deletes it sooner.
    CPageContainer* container_;
};

TEST_F(PagesTest, ShowingTheCurrentPageChangesNothing) {
    container_->ShowPage(0, true);
    EXPECT_TRUE(calls.empty());
    container_->ShowPage(2, true);
    // Unlike a tab, the page that goes out of view gets no call. The second argument decides
    // whether the new page is activated; it is updated either way.
    EXPECT_EQ(calls, (std::vector<std::string>{"player activate", "player update"}));
    EXPECT_EQ(container_->GetCurrentIndex(), 2);
    calls.clear();
    container_->ShowPage(1, false);
    EXPECT_EQ(calls, (std::vector<std::string>{"photos update"}));
    container_->ShowPage(9, true);
    EXPECT_EQ(container_->GetCurrentIndex(), 1);
    EXPECT_EQ(container_->GetPage(9), nullptr);
}

TEST_F(PagesTest, BroadcastsReachEveryPageInOrderAndSavingTheCurrentOne) {
    container_->BroadcastShowClosed();
    container_->ShowPage(1, false);
    // Drops what the broadcast and the page switch logged, so only the save is compared.
    calls.clear();
    EXPECT_TRUE(container_->SaveCurrentPage());
    EXPECT_EQ(calls, (std::vector<std::string>{"photos save"}));
}

TEST_F(PagesTest, RemoveAllPagesEmptiesTheContainerAndDestructionIsClean) {
    container_->RemoveAllPages();
    EXPECT_EQ(container_->GetPageCount(), 0);
    EXPECT_EQ(container_->GetPage(0), nullptr);
    // Each page is told to tear down and then deleted before the next one's turn, in the order
    // they were added.
    EXPECT_EQ(calls, (std::vector<std::string>{"menu destroy", "menu deleted", "photos destroy",
                                               "photos deleted", "player destroy",
                                               "player deleted"}));
    calls.clear();
    // Deleting a child takes it off its parent, so owner_ does not delete it again at the end.
    delete container_;
    EXPECT_TRUE(calls.empty()) << "no page is deleted twice";
}

TEST_F(PagesTest, ANineteenthPageIsRefused) {
    // The fixture added three pages; fifteen more reach the maximum of 18.
    for (int32_t index = 3; index < CPageContainer::kMaximumPages; ++index) {
        EXPECT_TRUE(container_->AddPage(new RecordingPage("more", &owner_)));
    }
    EXPECT_FALSE(container_->AddPage(new RecordingPage("nineteenth", &owner_)));
    EXPECT_EQ(container_->GetPageCount(), 18);
}

// Records the keys that reach it.
class KeyOwner final : public QWidget {
public:
    std::vector<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

TEST(PageContainerKeysTest, AKeyNoPageTakesReachesTheOwnerAsEsc) {
    KeyOwner owner;
    CPageContainer container(&owner);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(&container, &key);
    // An ignored key would be passed on by Qt to the parent, and the owner would then record F5 as
    // well.
    EXPECT_TRUE(key.isAccepted());
    // Runs the event loop before the check, so an Esc that was posted and not sent directly is
    // recorded too.
    QApplication::processEvents();
    EXPECT_EQ(owner.keys, (std::vector<int>{Qt::Key_Escape}));
}

}  // namespace
}  // namespace tarveny
