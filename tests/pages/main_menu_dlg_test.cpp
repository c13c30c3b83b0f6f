/*
 * Drives one real main menu page and checks what it leaves on the disk, in the profile, in
 * AppState and in the calls recorded by fake services. The fixture installs the fakes through
 * global setters, so the page reaches them the way it would in the program. A test first prepares
 * folders and files, then calls Open, which makes the page read them; later changes on the disk
 * show up only after the page is told to read again. Answers to dialogs and menus are set up
 * before the command that opens them, because that command returns only after they have closed.
 */
#include "pages/main_menu_dlg.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

#include <ctime>
#include <fstream>

#include "core/files/program_folders.h"
#include "online/stored_account.h"
#include "pages/create_new_show_dlg.h"
#include "pages/settings_dlg.h"
#include "platform/profile.h"
#include "tests/pages/recording_show_manager.h"
#include "tests/pages/text_entry_answers.h"
#include "tests/support/test_environment.h"
#include "tests/support/ui_service_fakes.h"
#include "ui/controls/picture_check.h"
#include "ui/lists/name_list_ctrl.h"
#include "ui/lists/show_list_ctrl.h"
#include "ui/lists/show_thumb_item.h"
#include "ui/services/app_state.h"
#include "ui/services/download_page_services.h"

namespace tarveny {
namespace {

using Page = CMainMenuDlg;

// The sort row test expects these six controls to be hidden and shown together; two of them are
// given by number.
constexpr int32_t kSortRowIds[] = {1527, Page::kSortByTitleId, Page::kSortByDateId,
                                   Page::kTitleCheckId, Page::kDateCheckId, 1863};

// Runs the action on the pop-up menu that opens next.
void WhenMenuOpens(std::function<void(QMenu& menu)> action) {
    // The application is the parent because the timer has to outlive this function; it deletes
    // itself once it has found a menu.
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setInterval(1);
    // The action is captured by value, as the caller's copy is gone by the time the timer fires.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            // Stopping comes before the action, so a further tick during the action cannot run it
            // a second time. deleteLater is needed because the timer is still inside its own
            // signal here.
            poll->stop();
            poll->deleteLater();
            action(*menu);
        }
    });
    poll->start();
}

// Holds the page, its fakes and the helpers that the tests share. Tests call the page's handlers
// directly, so no mouse or keyboard events have to be produced.
class MainMenuDlgTest : public ::testing::Test {
protected:
    MainMenuDlgTest()
        : document_(environment_.DocumentsFolder() / "untitled"),
          shows_(GetShowsFolder()),
          page_(&host_) {
        // AppState is shared by the tests of one process, so flags left by an earlier test are
        // cleared before this one begins.
        AppState::Reset();
        SetShowDocument(&document_);
        SetMainWindowServices(&window_);
    }
    // The body runs before the members are destroyed, so the global pointers are cleared while the
    // fakes still exist. The page is then destroyed with no services installed.
    ~MainMenuDlgTest() override {
        SetOnlineServices(nullptr);
        SetMainWindowServices(nullptr);
        SetShowDocument(nullptr);
    }

    // Later starts: only the folders made here.
    void NotTheFirstRun(std::initializer_list<const char*> folders) {
        // With this value at 0 the page does not add the starter folders, so row numbers depend
        // only on the folders named by the test. Call it before Open.
        AppProfile().SetInt("GUI", "FirstTimeRun", 0);
        for (const char* folder : folders) {
            std::filesystem::create_directories(shows_ / folder);
        }
    }

    // The disk and the profile must be ready before this call, because the page fills its lists
    // here. The fixed size gives the geometry checks and the drop points a known layout.
    Page& Open() {
        host_.resize(900, 650);
        page_.Create(&host_);
        page_.setGeometry(0, 0, 900, 650);
        page_.Layout(0, 0, 900, 650);
        host_.show();
        return page_;
    }

    // The folder has to exist already, since ofstream creates no directories. The content is only
    // a short text, which is enough for the page to list the file by its name.
    std::string MakeShow(const std::string& folder, const std::string& name) {
        const std::filesystem::path path = shows_ / folder / name;
        std::ofstream(path) << "show";
        return path.string();
    }

    // Keeps the row order, so comparisons also check how the folders are sorted.
    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (int32_t row = 0; row < page_.GetFolderList()->GetCount(); ++row) {
            names.push_back(page_.GetFolderList()->GetItem(row)->GetCaption());
        }
        return names;
    }
    std::string SelectedFolder() const { return page_.GetFolderList()->GetSelectedName(); }
    // The paths are sorted here, so comparisons do not depend on the sort mode of the list.
    std::vector<std::string> ShowPaths() const {
        std::vector<std::string> paths;
        for (int32_t index = 0; index < page_.GetShowList()->GetCount(); ++index) {
            paths.push_back(page_.GetShowList()->GetItem(index)->GetPath());
        }
        std::sort(paths.begin(), paths.end());
        return paths;
    }
    // Selects the row and then calls the page's handler by hand, as selecting through the list
    // alone is not relied on to refill the shows. The row must exist.
    void ClickFolder(int32_t row) {
        page_.GetFolderList()->SelectIndex(row);
        page_.OnItemDoubleClicked(page_.GetFolderList()->GetItem(row));
    }
    void SelectShow(const std::string& path) {
        page_.GetShowList()->SelectOnly(page_.GetShowList()->FindItemByPath(path));
    }
    // A point on the folder row, on the screen.
    PixelPoint FolderRowPoint(int32_t row) const {
        // Counts rows as 25 pixels high after an offset of 20 and aims 10 pixels into the row: row
        // 0 gives y = 30 and row 1 gives y = 55.
        const QPoint point = page_.GetFolderList()->mapToGlobal(QPoint(30, 20 + row * 25 + 10));
        return {point.x(), point.y()};
    }
    // isHidden looks at the control's own state, so the answer does not depend on whether its
    // parents are on the screen.
    bool Shown(int32_t id) const { return !page_.GetDlgItem(id)->isHidden(); }
    bool ShowBarShown() const {
        // The cast is unchecked, so control 1179 has to be a scroll area.
        return !static_cast<QAbstractScrollArea*>(page_.GetDlgItem(1179))->verticalScrollBar()->isHidden();
    }
    bool Enabled(int32_t id) const { return page_.GetDlgItem(id)->isEnabled(); }
    bool Checked(int32_t id) const {
        // Casting to a reference throws if the control is of another type, so a wrong id fails the
        // test instead of returning a value.
        return dynamic_cast<CPictureCheck&>(*page_.GetDlgItem(id)).GetCheck();
    }
    // The texts add up over the whole test, so a test with several rounds looks at the last one or
    // skips those it has already seen.
    std::vector<std::string> Prompts() { return environment_.Prompts().Texts(); }

    // Members are built in this order: document_ takes its path from environment_, so environment_
    // has to come first, and it is also the last to be destroyed.
    test::TestEnvironment environment_;
    test::FakeShowDocument document_;
    test::RecordingMainWindowServices window_;
    std::filesystem::path shows_;
    QWidget host_;
    // Declared after host_ so that it is destroyed first. A QWidget deletes its remaining
    // children, which must not happen to a page that is a member here.
    Page page_;
};

TEST_F(MainMenuDlgTest, TheFirstRunMakesFourFoldersListedByName) {
    Open();
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"Family", "Friends", "Others", "Personal"}));
    EXPECT_EQ(SelectedFolder(), "Family");
    // One starter folder is removed and the first-run value is set to 0, so the refill counts as a
    // later start and must not bring the folder back.
    std::filesystem::remove(shows_ / "Others");
    AppProfile().SetInt("GUI", "FirstTimeRun", 0);
    page_.FillShowFolders();
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"Family", "Friends", "Personal"}));
}

TEST_F(MainMenuDlgTest, AFolderRemovedOutsideFallsBackToTheFirstRow) {
    NotTheFirstRun({"Alps", "Beach", "City"});
    const std::string show = MakeShow("City", "Walk.qvm");
    Open();
    // Rows follow the names, so Alps is 0, Beach is 1 and City is 2. Once City is removed, row 2
    // no longer exists and the selection has to move.
    ClickFolder(2);
    ASSERT_EQ(ShowPaths(), std::vector<std::string>{show});
    std::filesystem::remove_all(shows_ / "City");
    page_.FillShowFolders();
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"Alps", "Beach"}));
    EXPECT_EQ(SelectedFolder(), "Alps");
    // The show of the removed folder must go as well, and Alps has none of its own.
    EXPECT_TRUE(ShowPaths().empty());
}

TEST_F(MainMenuDlgTest, EachShowKeepsItsItemWhileItsFileStays) {
    NotTheFirstRun({"Family"});
    const std::string gone = MakeShow("Family", "a.qvm");
    const std::string kept = MakeShow("Family", "b.qvm");
    Open();
    // The address is kept to prove that refilling reuses the item of an unchanged file instead of
    // building a new one.
    const CThumbItemBase* keptItem = page_.GetShowList()->FindItemByPath(kept);
    ASSERT_NE(keptItem, nullptr);
    std::filesystem::remove(gone);
    const std::string added = MakeShow("Family", "c.qvm");
    // A file with another extension must not appear in the list.
    MakeShow("Family", "notes.txt");
    page_.FillShowFolders();
    EXPECT_EQ(ShowPaths(), (std::vector<std::string>{kept, added}));
    EXPECT_EQ(page_.GetShowList()->FindItemByPath(kept), keptItem);
}

TEST_F(MainMenuDlgTest, TheSortChoiceShowsInItsChecksAndFillingSortsByDate) {
    NotTheFirstRun({"Family"});
    MakeShow("Family", "a.qvm");
    Open();
    EXPECT_EQ(page_.GetSortMode(), Page::kSortByDate);
    // The label and the check box of a choice do the same. The order makes each click change the
    // mode: it starts at date, then goes title, date, title, date.
    const struct {
        int32_t clicked;
        Page::SortMode mode;
    } cases[] = {{Page::kSortByTitleId, Page::kSortByTitle},
                 {Page::kDateCheckId, Page::kSortByDate},
                 {Page::kTitleCheckId, Page::kSortByTitle},
                 {Page::kSortByDateId, Page::kSortByDate}};
    for (const auto& test : cases) {
        // Adds the clicked id to the failure message, as the cases share the same checks.
        SCOPED_TRACE(test.clicked);
        page_.OnCommand(test.clicked, STN_CLICKED);
        EXPECT_EQ(page_.GetSortMode(), test.mode);
        EXPECT_EQ(Checked(Page::kTitleCheckId), test.mode == Page::kSortByTitle);
        EXPECT_EQ(Checked(Page::kDateCheckId), test.mode == Page::kSortByDate);
    }
    // Title is chosen first so that the return to date can only come from the refill.
    page_.OnCommand(Page::kSortByTitleId, STN_CLICKED);
    page_.FillShowFolders();
    EXPECT_EQ(page_.GetSortMode(), Page::kSortByDate);
}

TEST_F(MainMenuDlgTest, TheSortRowShowsOnlyWithShowsAndFolderCommandsNeedAFolder) {
    NotTheFirstRun({"Empty", "Full"});
    MakeShow("Full", "a.qvm");
    Open();
    // Empty is row 0 and therefore selected after Open, so there are no shows to sort, while the
    // folder commands already have a folder to work on.
    for (int32_t id : kSortRowIds) {
        EXPECT_FALSE(Shown(id)) << id;
    }
    EXPECT_FALSE(ShowBarShown());
    EXPECT_TRUE(Enabled(Page::kRenameFolderId));
    ClickFolder(1);
    for (int32_t id : kSortRowIds) {
        EXPECT_TRUE(Shown(id)) << id;
    }
    EXPECT_TRUE(ShowBarShown());
    // Removes the shows folder itself, which leaves neither a folder nor a show.
    std::filesystem::remove_all(shows_);
    // The flag marks the lists as outdated. UpdateControls is expected to read the disk again
    // because of it and then to clear it, with no direct call to FillShowFolders.
    AppState::SetShowListChanged();
    page_.UpdateControls();
    EXPECT_TRUE(ShowPaths().empty());
    EXPECT_FALSE(Enabled(Page::kRenameFolderId));
    EXPECT_FALSE(Enabled(Page::kDeleteFolderId));
    EXPECT_FALSE(AppState::IsShowListChanged());
}

TEST_F(MainMenuDlgTest, PlayingLoadsTheShowAndHandsItToThePlayer) {
    NotTheFirstRun({"Family"});
    const std::string show = MakeShow("Family", "Beach.qvm");
    // The old title and the selected photo are set beforehand so that the checks below can see
    // playing replace the one and clear the other.
    AppProfile().SetString("MakeExeReg", "Title", "Old show");
    AppState::SetSelectedPhoto(3);
    Open();
    SelectShow(show);
    page_.PlaySelectedShow();
    // The path must reach the document and the window unchanged, and the load is the last thing
    // the document is asked to do.
    EXPECT_EQ(document_.calls.back(), "Load " + show);
    EXPECT_EQ(window_.calls.back(), "PlayAlbum " + show);
    EXPECT_EQ(AppProfile().GetString("MakeExeReg", "Title"), "********");
    EXPECT_FALSE(AppState::HasSelectedPhoto());
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(MainMenuDlgTest, ADamagedShowIsReportedAndNotPlayed) {
    NotTheFirstRun({"Family"});
    const std::string show = MakeShow("Family", "Broken.qvm");
    // The fake document is told which path counts as damaged, so the result does not depend on
    // what the file contains.
    document_.damaged.insert(show);
    Open();
    SelectShow(show);
    page_.PlaySelectedShow();
    EXPECT_EQ(Prompts(),
              std::vector<std::string>{"Unable to open this show! The file seems to be damaged."});
    // No recorded call at all means that the player was never asked to start.
    EXPECT_TRUE(window_.calls.empty());
}

// A show open in another window of the program (another copy) is played read-only only
// when the user agrees; No closes it again.
TEST_F(MainMenuDlgTest, AShowOpenElsewhereIsPlayedReadOnlyOnlyWhenTheUserAgrees) {
    NotTheFirstRun({"Family"});
    const std::string show = MakeShow("Family", "Beach.qvm");
    document_.readOnly = true;
    Open();
    // No comes first, so the Yes round also shows that a refusal leaves the show in the list and
    // playable later.
    for (const PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Yes}) {
        SCOPED_TRACE(answer == PromptAnswer::Yes ? "yes" : "no");
        environment_.Prompts().SetAnswer(answer);
        // Cleared in each round, so that the last call belongs to the current answer and not to
        // the previous one.
        window_.calls.clear();
        document_.calls.clear();
        SelectShow(show);
        page_.PlaySelectedShow();
        ASSERT_FALSE(Prompts().empty());
        EXPECT_NE(Prompts().back().find("open in another window"), std::string::npos);
        if (answer == PromptAnswer::Yes) {
            EXPECT_EQ(window_.calls.back(), "PlayAlbum " + show);
        } else {
            EXPECT_TRUE(window_.calls.empty());
            // After a refusal the loaded show is replaced by a new document, with the same call
            // that activating the page makes.
            EXPECT_EQ(document_.calls.back(), "New 0 3");
        }
    }
}

TEST_F(MainMenuDlgTest, DeletingAsksTheWindowAndDropsTheItemOnlyWhenTheFileWent) {
    NotTheFirstRun({"Family"});
    const std::string show = MakeShow("Family", "Beach.qvm");
    Open();
    // The refused round has to come first, because a successful one takes away the item that the
    // next round would select.
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted);
        window_.deleteAnswer = deleted;
        SelectShow(show);
        page_.DeleteSelectedShow();
        EXPECT_EQ(window_.calls.back(), "DeleteShow " + show);
        // The page goes by the window's answer: false keeps the one item, true drops it.
        EXPECT_EQ(page_.GetShowList()->GetCount(), deleted ? 0 : 1);
    }
}

TEST_F(MainMenuDlgTest, ADroppedShowMovesToTheFolderUnderThePoint) {
    NotTheFirstRun({"Family", "Friends"});
    const std::string show = MakeShow("Family", "Beach.qvm");
    // A show of the same name in the target folder forces the move to find a new name.
    MakeShow("Friends", "Beach.qvm");
    Open();
    CThumbItemBase* item = page_.GetShowList()->FindItemByPath(show);
    // Dropping a show on the folder it is already in must do nothing to the file and ask nothing,
    // but it still has to clear the highlighted row, which becomes -1.
    const PixelPoint own = FolderRowPoint(0);
    page_.HighlightDropFolder(own.x, own.y, true);
    EXPECT_EQ(page_.GetFolderList()->GetHotRow(), 0);
    page_.MoveShowToFolder(own.x, own.y, item);
    EXPECT_TRUE(std::filesystem::exists(show));
    EXPECT_TRUE(Prompts().empty());
    EXPECT_EQ(page_.GetFolderList()->GetHotRow(), -1);

    const PixelPoint friends = FolderRowPoint(1);
    page_.MoveShowToFolder(friends.x, friends.y, item);
    EXPECT_FALSE(std::filesystem::exists(show));
    // Beach.qvm is taken in Friends, so the moved file gets four digits after its name and becomes
    // Beach0000.qvm.
    EXPECT_TRUE(std::filesystem::exists(shows_ / "Friends" / "Beach0000.qvm"));
    EXPECT_EQ(Prompts(), std::vector<std::string>{
                             "A show file name Beach.qvm is already exist in the target "
                             "folder.The show will be copied under a new name of Beach0000.qvm"});
    // Family is still the selected folder, so the show that left it disappears from the list.
    EXPECT_TRUE(ShowPaths().empty());
}

TEST_F(MainMenuDlgTest, FolderCommandsChangeTheDiskAndChooseTheFolder) {
    NotTheFirstRun({"Family"});
    MakeShow("Family", "Beach.qvm");
    Open();
    // The name is set up first, since the command waits for the text entry to be answered.
    test::AnswerNextTextEntry("Trips");
    page_.OnCommand(Page::kNewFolderId, BN_CLICKED);
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"Family", "Trips"}));
    EXPECT_EQ(SelectedFolder(), "Trips");
    // The new folder is selected at once and holds nothing, so Beach.qvm of Family must no longer
    // be listed.
    EXPECT_TRUE(ShowPaths().empty());

    test::AnswerNextTextEntry("Holidays");
    // Renaming acts on the selected folder, which is Trips from the step before.
    page_.OnCommand(Page::kRenameFolderId, BN_CLICKED);
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"Family", "Holidays"}));
    EXPECT_EQ(SelectedFolder(), "Holidays");

    ClickFolder(0);
    // Deleting asks first. Family still contains a show here, so the check also covers a folder
    // that is not empty.
    environment_.Prompts().SetAnswer(PromptAnswer::Yes);
    page_.OnCommand(Page::kDeleteFolderId, BN_CLICKED);
    EXPECT_FALSE(std::filesystem::exists(shows_ / "Family"));
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"Holidays"});
    // With Family gone, the selection moves to the one folder left.
    EXPECT_EQ(SelectedFolder(), "Holidays");
}

TEST_F(MainMenuDlgTest, TheFolderMenuOffersWhatTheClickedPlaceAllows) {
    NotTheFirstRun({"Family"});
    Open();
    // Row 0 is a click on a folder and -1 is a click beside the rows, where there is nothing to
    // rename or delete.
    const struct {
        int32_t row;
        std::vector<std::string> items;
    } cases[] = {{0, {"Rename", "Delete", "New folder"}}, {-1, {"New folder"}}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.row);
        std::vector<std::string> offered;
        // Capturing the local list by reference works because OnListRightClick returns only after
        // the menu has closed.
        WhenMenuOpens([&offered](QMenu& menu) {
            for (const QAction* action : menu.actions()) {
                offered.push_back(action->text().toStdString());
            }
            menu.close();
        });
        page_.OnListRightClick(test.row, 10, 10);
        EXPECT_EQ(offered, test.items);
    }
}

TEST_F(MainMenuDlgTest, TheFolderMenusCommandsAreTheButtonsCommands) {
    NotTheFirstRun({"Family"});
    Open();
    test::AnswerNextTextEntry("Trips");
    // The flag goes with the menu the id belongs to: false for the menu with the single entry,
    // true for the one opened on a folder.
    page_.RunFolderMenuCommand(false, Page::kMenuNewFolderOnly);
    EXPECT_EQ(SelectedFolder(), "Trips");
    test::AnswerNextTextEntry("Walks");
    // Works on Trips, which creating it has just selected, so Family keeps its name.
    page_.RunFolderMenuCommand(true, Page::kMenuRename);
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"Family", "Walks"}));
    environment_.Prompts().SetAnswer(PromptAnswer::Yes);
    page_.RunFolderMenuCommand(true, Page::kMenuDelete);
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"Family"});
    test::AnswerNextTextEntry("Zoo");
    page_.RunFolderMenuCommand(true, Page::kMenuNewFolder);
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"Family", "Zoo"}));
}

TEST_F(MainMenuDlgTest, OptionsOpensTheSettings) {
    NotTheFirstRun({"Family"});
    // A stored 2 is expected to show as not ticked, and closing with OK writes it back as 0.
    AppProfile().SetInt("Settings", "Tips", 2);
    Open();
    // Starts as true, so the check for false also fails if the dialog never opened.
    bool tipsTicked = true;
    test::WhenModalOpens([&tipsTicked](QWidget& modal) {
        auto& settings = dynamic_cast<CSettingsDlg&>(modal);
        tipsTicked = settings.GetOption(CSettingsDlg::kTipsAtStartup);
        settings.EndDialog(IDOK);
    });
    page_.OnCommand(Page::kOptionsId, BN_CLICKED);
    EXPECT_FALSE(tipsTicked);
    // The default of -1 keeps a missing value apart from a stored 0.
    EXPECT_EQ(AppProfile().GetInt("Settings", "Tips", -1), 0);
}

TEST_F(MainMenuDlgTest, ABirthdayShowsTheAlarmUntilItIsRead) {
    NotTheFirstRun({"Family"});
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    // Local time is used so that the written birthday falls on the user's current day.
    localtime_r(&now, &today);
    // The folder must exist before the file is opened for writing, and the file must be there
    // before Open, as the reminder is checked right after it.
    std::filesystem::create_directories(GetProgramFolder());
    std::ofstream(GetProgramFolder() + "/address.txt")
        << "Ann\nann@example.org\n"
        << today.tm_mon + 1 << "/" << today.tm_mday << "/1990\n1\n\n";
    Open();
    EXPECT_EQ(page_.GetReminderText(), "Ann's birthday is today\n");
    EXPECT_TRUE(Shown(Page::kAlarmId));
    page_.OnCommand(Page::kAlarmId, BN_CLICKED);
    EXPECT_FALSE(Shown(Page::kAlarmId));
    // Stops the test here if there is no request, because the next line reads the first one.
    ASSERT_EQ(environment_.Prompts().Requests().size(), 1u);
    const PromptRequest alarm = environment_.Prompts().Requests()[0];
    EXPECT_EQ(alarm.caption, "Friends birthday alarm");
    EXPECT_EQ(alarm.text, "Ann's birthday is today\n");
    EXPECT_EQ(alarm.kind, PromptKind::Warning);
}

TEST_F(MainMenuDlgTest, WithoutAReminderThereIsNoAlarm) {
    NotTheFirstRun({"Family"});
    Open();
    EXPECT_TRUE(page_.GetReminderText().empty());
    EXPECT_FALSE(Shown(Page::kAlarmId));
}

// The download page as the main menu reaches it.
class KindRecordingDownloadPage final : public CPageDialog, public DownloadPageServices {
public:
    KindRecordingDownloadPage() : CPageDialog(173, nullptr) {}
    // Keeps the kinds in the order they were set, so a test can check which button asked for
    // which.
    void SetDownloadKind(int32_t kind) override { kinds.push_back(kind); }
    void SetBackPage(int32_t /*index*/) override {}
    std::vector<int32_t> kinds;
};

TEST_F(MainMenuDlgTest, TheDownloadButtonsStandLeftOfOptionsAndOpenTheirKinds) {
    NotTheFirstRun({"Family"});
    KindRecordingDownloadPage download;
    // Registers the page with the fake window, which is where the main menu looks for it before
    // offering the buttons.
    window_.pages[kDownloadPage] = &download;
    Open();
    page_.UpdateControls();
    ASSERT_TRUE(Shown(Page::kDownloadTemplatesId));
    ASSERT_TRUE(Shown(Page::kDownloadClipArtsId));
    const QRect options = page_.GetDlgItem(Page::kOptionsId)->geometry();
    const QRect clipArts = page_.GetDlgItem(Page::kDownloadClipArtsId)->geometry();
    const QRect templates = page_.GetDlgItem(Page::kDownloadTemplatesId)->geometry();
    // QRect::right() is the last pixel inside, so 1 is added to get the edge. With options
    // starting at 800, clip arts must end at pixel 789, which leaves a gap of 10.
    EXPECT_EQ(clipArts.right() + 1, options.left() - 10);
    EXPECT_EQ(templates.right() + 1, clipArts.left() - 10);
    EXPECT_EQ(clipArts.bottom(), options.bottom());
    EXPECT_EQ(templates.bottom(), options.bottom());

    page_.OnCommand(Page::kDownloadTemplatesId, BN_CLICKED);
    page_.OnCommand(Page::kDownloadClipArtsId, BN_CLICKED);
    // The templates button asks for kind 4 and the clip arts button for kind 0, and both open the
    // same page.
    EXPECT_EQ(download.kinds, (std::vector<int32_t>{4, 0}));
    EXPECT_EQ(window_.calls,
              (std::vector<std::string>{"ShowPage 6 activate", "ShowPage 6 activate"}));

    // A window without the page offers neither button.
    window_.pages.erase(kDownloadPage);
    page_.UpdateControls();
    EXPECT_FALSE(Shown(Page::kDownloadTemplatesId));
    EXPECT_FALSE(Shown(Page::kDownloadClipArtsId));
}

TEST_F(MainMenuDlgTest, TheManagerIsOfferedOnlyWithAnAccountServiceAndTheProgram) {
    NotTheFirstRun({"Family"});
    Open();
    test::ScriptedOnlineServices online;
    // Covers the four combinations, so neither condition alone can make the button appear.
    const struct {
        bool services;
        bool program;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.services) + std::to_string(test.program));
        SetOnlineServices(test.services ? &online : nullptr);
        // Emptied in each round, as a program installed for an earlier case would otherwise still
        // be found.
        std::filesystem::remove_all(GetCDToolsFolder());
        if (test.program) {
            test::InstallRecordingManager(GetCDToolsFolder());
        }
        page_.UpdateControls();
        EXPECT_EQ(Shown(Page::kManagerId), test.services && test.program);
    }
}

TEST_F(MainMenuDlgTest, TheManagerStartsOnlyAfterASuccessfulSignIn) {
    NotTheFirstRun({"Family"});
    // The sign-in takes its name and password from this stored account, so no dialog has to be
    // answered.
    ASSERT_TRUE(SaveStoredAccount({.userName = "Jo Doe", .password = "se cret", .autoLogin = true}));
    const std::filesystem::path tools = GetCDToolsFolder();
    test::InstallRecordingManager(tools);
    test::ScriptedOnlineServices online;
    online.errorText = "Wrong password";
    SetOnlineServices(&online);
    Open();
    // Result 0 shows the service's error text, 3 ends without a message and 2 starts the program.
    // The starting case is last because the files it writes would break the checks that nothing
    // was started.
    const struct {
        int32_t result;
        std::vector<std::string> prompts;
        bool started;
    } cases[] = {{0, {"Wrong password"}, false}, {3, {}, false}, {2, {}, true}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.result);
        // Each timer call uses up one result: 1 keeps the sign-in running, and the second value
        // ends it.
        online.signInResults = {1, test.result};
        page_.OnCommand(Page::kManagerId, BN_CLICKED);
        EXPECT_TRUE(page_.IsSigningIn());
        EXPECT_TRUE(AppState::IsOnlineWorkRunning());
        // Signing in must not count as work that blocks closing, although the page is busy.
        EXPECT_TRUE(AppState::IsReady()) << "the window can be closed";
        EXPECT_TRUE(page_.IsBusy());
        EXPECT_FALSE(page_.GetDlgItem(kBusyCancelButtonId)->isHidden());
        // Remembers how many prompts came before, so that only those of this round are compared.
        const size_t asked = Prompts().size();
        // The timer handler is called by hand, so the test need not wait and can look at the page
        // between the two steps.
        page_.OnTimer(Page::kSignInTimerId);
        EXPECT_TRUE(page_.IsSigningIn());
        page_.OnTimer(Page::kSignInTimerId);
        EXPECT_FALSE(page_.IsSigningIn());
        EXPECT_FALSE(AppState::IsOnlineWorkRunning());
        EXPECT_FALSE(page_.IsBusy());
        EXPECT_TRUE(page_.GetDlgItem(kBusyCancelButtonId)->isHidden());
        const std::vector<std::string> prompts = Prompts();
        EXPECT_EQ(std::vector<std::string>(prompts.begin() + static_cast<long>(asked), prompts.end()),
                  test.prompts);
        if (!test.started) {
            EXPECT_FALSE(std::filesystem::exists(tools / "arguments.txt"));
        } else {
            // The manager is a separate process, so its files are waited for. The name is among
            // the arguments, while the password arrives through its input.
            EXPECT_EQ(test::WaitForFile(tools / "arguments.txt"), "hserver.example\nJo Doe\n1\n");
            EXPECT_EQ(test::WaitForFile(tools / "input.txt"), "se cret\n");
        }
    }
}

TEST_F(MainMenuDlgTest, CreatingAShowRunsTheDialogThenLeadsToThePhotos) {
    NotTheFirstRun({"Family", "Friends"});
    const std::filesystem::path made = shows_ / "Friends" / "Trip.qvm";
    // Replaces the fixture's document with one whose path is that of the show about to be made.
    test::FakeShowDocument document(made);
    SetShowDocument(&document);
    Open();
    ClickFolder(1);
    std::string preselected;
    // The dialog is filled in from here while OnCommand is waiting for it. The folder is read
    // first, to see what the main menu had chosen.
    test::WhenModalOpens([&preselected](QWidget& modal) {
        auto& dialog = dynamic_cast<CCreateNewShowDlg&>(modal);
        preselected = dialog.GetFolderList()->GetSelectedName();
        dialog.SetDlgItemText(CCreateNewShowDlg::kNameEditId, "Trip");
        dialog.OnCommand(CCreateNewShowDlg::kCustomLabelId, STN_CLICKED);
        dialog.OnCommand(IDOK, BN_CLICKED);
    });
    // Written after the page has listed Friends, so finding it in the list at the end proves that
    // the folder was read again.
    std::ofstream(made) << "show";
    page_.OnCommand(Page::kCreateId, BN_CLICKED);
    EXPECT_EQ(preselected, "Friends");
    EXPECT_EQ(document.calls.front(), "CreateNew Friends 4 0");
    EXPECT_EQ(document.title, "Trip");
    EXPECT_TRUE(AppState::IsNewShowCreated());
    EXPECT_EQ(window_.calls.back(), "ShowPage 9 activate");
    EXPECT_EQ(SelectedFolder(), "Friends");
    EXPECT_EQ(ShowPaths(), std::vector<std::string>{made.string()});
}

TEST_F(MainMenuDlgTest, ACancelledDialogCreatesNothing) {
    NotTheFirstRun({"Family"});
    Open();
    test::WhenModalOpens([](QWidget& modal) { dynamic_cast<CDialog&>(modal).EndDialog(IDCANCEL); });
    page_.CreateNew();
    // Cancelling must leave no trace: the document is not touched, no page is shown and the
    // new-show flag stays down.
    EXPECT_TRUE(document_.calls.empty());
    EXPECT_TRUE(window_.calls.empty());
    EXPECT_FALSE(AppState::IsNewShowCreated());
}

TEST_F(MainMenuDlgTest, ActivationEmptiesTheDocumentAndRereadsASavedShow) {
    NotTheFirstRun({"Family"});
    const std::string show = MakeShow("Family", "Beach.qvm");
    Open();
    auto* item = dynamic_cast<CShowThumbItem*>(page_.GetShowList()->FindItemByPath(show));
    ASSERT_NE(item, nullptr);
    // The file holds only a short text, so reading it as a show fails. This gives the item a state
    // that the activation has to reset.
    item->Load();
    ASSERT_TRUE(item->IsFailed());
    // The document must hold the show and the saved flag must be up before the page is activated;
    // afterwards the document is empty and the flag is down.
    document_.Load(show);
    AppState::SetShowSaved();
    page_.OnActivate();
    EXPECT_FALSE(item->IsFailed()) << "read again";
    EXPECT_FALSE(AppState::IsShowSaved());
    EXPECT_EQ(document_.calls.back(), "New 0 3");
    // The other pages must be marked as outdated too, since what they show came from the document
    // that was just emptied.
    EXPECT_TRUE(AppState::IsCollectPageStale());
    EXPECT_TRUE(AppState::IsDecoratePageStale());
    EXPECT_TRUE(AppState::IsTransitionEditorStale());
    EXPECT_TRUE(AppState::IsEnhancePageStale());
}

TEST_F(MainMenuDlgTest, TheChosenFolderIsKeptForTheNextStart) {
    NotTheFirstRun({"Family", "Friends"});
    Open();
    ClickFolder(1);
    // The selected folder's name is written to the profile here, so a page created afterwards can
    // find it.
    page_.OnDestroyPage();
    EXPECT_EQ(AppProfile().GetString("GUI", "SelectedCategory"), "Friends");
    // A second page on its own host stands for the next start; creating it is enough to restore
    // the selection.
    QWidget host;
    Page next(&host);
    next.Create(&host);
    EXPECT_EQ(next.GetFolderList()->GetSelectedName(), "Friends");
}

}  // namespace
}  // namespace tarveny
