/*
 * Checks the page on which shows are gathered for a data disc or a video, from choosing a folder
 * to the finished disc image or the hand-over to the capture page. The fixture wires the page to a
 * recording main window and a capture page, and that capture page holds the video settings the
 * burn page reads. A test sets those settings first, then activates the page, works its lists and
 * buttons through real mouse events, and starts the run. Preparation runs on a worker, so a run is
 * checked in two halves: right after the click, and again once the worker has ended. Modal dialogs
 * are answered by actions registered before the step that opens them.
 */
#include "output/cd/burn_to_cd_dlg.h"

#include <gtest/gtest.h>

#include <QMimeData>

#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <filesystem>

#include "core/files/program_folders.h"
#include "core/package/exported_animation.h"
#include "core/package/movie_packager.h"
#include "core/package/show_output_settings.h"
#include "output/cd/disc_space.h"
#include "output/cd/make_cd_dlg.h"
#include "output/video/avi_settings.h"
#include "output/video_pages/capture_swf_dlg.h"
#include "platform/profile.h"
#include "platform/prompt_service.h"
#include "tests/support/event_wait.h"
#include "tests/output/web/web_export_fixture.h"
#include "tests/output/web/web_player_files.h"
#include "tests/support/fake_programs.h"
#include "tests/support/ui_service_fakes.h"
#include "tests/ui/lists/send_mouse.h"
#include "tests/ui/ui_test_support.h"
#include "ui/controls/link_label.h"
#include "ui/controls/skin_label.h"
#include "ui/lists/cd_show_list_ctrl.h"
#include "ui/lists/show_thumb_item.h"
#include "ui/mfc/cdialog.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"
#include "ui/services/main_window_services.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

// The prompts are compared as whole strings, so these texts must match the page's wording to the
// letter, line breaks included.
constexpr const char* kBurnTestNotEnoughSpace =
    "There is not enough space to fit all of your shows into one CD. Some shows will not be included";
constexpr const char* kBurnTestSomeFailed =
    "There are some show will not be burned into CD show due to error.\n\nDo you want to continue?";
constexpr const char* kBurnTestNonePrepared = "None of the chosen shows could be prepared.";

// A show's size is its bytes divided by 1000, rounded down, plus one: 999 bytes give 1, 1000 give
// 2, and an empty file still counts as 1.
TEST(DiscSpaceTest, ShowSizesCapacitiesAndTexts) {
    EXPECT_EQ(DataShowKilobytes(999), 1);
    EXPECT_EQ(DataShowKilobytes(1000), 2);
    EXPECT_EQ(DataShowKilobytes(0), 1);
    EXPECT_EQ(DiscCapacityKilobytes(AviSettings::kDvd), 4500000);
    // Both CD types and the AVI type share one capacity; of the four types here the DVD alone
    // differs.
    for (int32_t type : {AviSettings::kVideoCd, AviSettings::kSuperVideoCd, AviSettings::kAvi}) {
        EXPECT_EQ(DiscCapacityKilobytes(type), 550000);
    }
    struct PercentCase {
        int64_t used;
        int32_t percent;
    };
    // The percentage has a floor of 1, so an empty disc also reads 1%, and no upper limit: 1100000
    // of 550000 gives 200. 2750 is half a percent and is lifted to 1.
    for (const PercentCase& c : {PercentCase{2750, 1}, PercentCase{0, 1}, PercentCase{5500, 1}, PercentCase{11000, 2},
                                 PercentCase{550000, 100}, PercentCase{1100000, 200}}) {
        EXPECT_EQ(DiscUsagePercent(c.used, 550000), c.percent) << c.used;
    }
    EXPECT_EQ(DiscUsageText(AviSettings::kVideoCd, 1), "Current CD space used : 1%");
    EXPECT_EQ(DiscUsageText(AviSettings::kDvd, 7), "Current DVD space used : 7%");
    EXPECT_EQ(DiscUsageText(AviSettings::kAvi, 100), "Current movie space used : 100%");
    // A space becomes an underscore and the name is cut after eight characters, so "My CD show"
    // loses its last two.
    EXPECT_EQ(VideoNameOfDiscTitle("My CD show"), "My_CD_sh");
    EXPECT_EQ(VideoNameOfDiscTitle("Trip"), "Trip");
    // The title is UTF-8 in which each accented letter takes two bytes but yields one underscore.
    // Cutting by bytes instead of characters would end the name earlier, before "Ro".
    EXPECT_EQ(VideoNameOfDiscTitle("\xC3\xA9t\xC3\xA9 \xC3\xA0 Rome"), "_t____Ro") << "eight whole characters";
    // The number is the show's position on the disc, counted from zero and padded to four digits.
    EXPECT_EQ(DataDiscShowName(0), "alb_0000.eam");
    EXPECT_EQ(DataDiscShowName(12), "alb_0012.eam");
}

// Four saved shows "Show A" to "Show D" (a.qvm to d.qvm) in the show folder "Family", the
// first open; the CD page and a capture page in a recording main window; the video
// settings' output in the test's export folder.
class BurnToCdDlgTest : public test::WebExportTest {
protected:
    // The order of setup matters: the capture page must be initialized before its settings are
    // read and changed, and the window services must be in place before the burn page is
    // initialized.
    BurnToCdDlgTest() : capture_(nullptr), page_(nullptr) {
        AppProfile().SetInt("VCD", "Warn", 0);
        fs::create_directories(Family());
        // Saved backwards so that "a" is written last and is the file the open show belongs to
        // afterwards. It also means that the a to d order expected of the list cannot come from
        // the order of saving.
        for (const char* name : {"d", "c", "b", "a"}) {
            // Turns the file letter into its capital for the title: 'c' - 'a' is 2, and 2 + 'A' is
            // 'C', so c.qvm is titled "Show C".
            show_->SetTitle(std::string("Show ") + static_cast<char>(name[0] - 'a' + 'A'));
            EXPECT_TRUE(show_->Save2(Show(name).string(), nullptr, "Saving"));
        }
        capture_.EnsureInitialized();
        window_.pages[kCaptureMoviePage] = &capture_;
        window_.pages[kBurnToCDPage] = &page_;
        SetMainWindowServices(&window_);
        UseVideoSettings(AviSettings::kVideoCd, AviSettings::kReducedAnimation);
        page_.EnsureInitialized();
        // The page is never shown by a window here, so it is given a size and laid out by hand;
        // the mouse tests aim at positions inside its controls and list cells.
        page_.setGeometry(0, 0, 800, 900);
        page_.Layout(0, 0, 800, 900);
    }
    ~BurnToCdDlgTest() override {
        // Waits registered for a modal that did not open are dropped first. The global services
        // pointer is then cleared, because window_ is destroyed right after this body.
        test::CancelModalWaits();
        SetMainWindowServices(nullptr);
    }

    static fs::path Family() { return fs::path(GetShowsFolder()) / "Family"; }
    static fs::path Show(const std::string& name) { return Family() / (name + ".qvm"); }
    // The shows are prepared in this folder. A data run removes it at its end, while a video run
    // leaves it for the capture page.
    fs::path WorkFolder() const { return ExportFolder() / "scratch-qxx"; }
    fs::path BurnFolder() const { return ExportFolder() / "burn-qxx"; }

    void UseVideoSettings(int32_t videoType, int32_t animType) {
        AviSettings settings;
        // Reads the current settings and changes just four fields, so whatever else the capture
        // page holds is kept. Call this before Activate when a test needs another type.
        capture_.GetAviSettings(settings);
        settings.VideoType = videoType;
        settings.AnimType = animType;
        settings.OutputDirPath = ExportFolder().string();
        settings.OutputPath = (ExportFolder() / "movie.mpg").string();
        capture_.SetAviSettings(settings);
    }

    // The page as the player (data CD) or page 10 (video) leads to it, every show loaded.
    void Activate(bool video) {
        page_.SetVideoMode(video);
        // The flag marks an arrival that starts afresh, with the open show alone on the disc.
        // OnActivate clears it, so a test that calls OnActivate again directly gets a return to
        // the page with its disc list kept.
        AppState::SetBurnPageFlag();
        page_.OnActivate();
        LoadAll();
    }
    void LoadAll() {
        // Loads the items of both lists at once instead of waiting for them, since sizes, photo
        // counts and damage are known only from a loaded show. The controls are refreshed
        // afterwards because their state depends on it.
        for (CCdShowListCtrl* list : {page_.GetAvailableList(), page_.GetDiscList()}) {
            for (int32_t index = 0; index < list->GetCount(); ++index) {
                list->GetItem(index)->Load();
            }
        }
        page_.UpdateControls();
    }

    static std::vector<std::string> NamesOf(const CCdShowListCtrl& list) {
        std::vector<std::string> names;
        for (int32_t index = 0; index < list.GetCount(); ++index) {
            names.push_back(fs::path(list.GetItem(index)->GetPath()).stem().string());
        }
        return names;
    }
    std::vector<std::string> DiscShows() const { return NamesOf(*page_.GetDiscList()); }
    std::vector<std::string> AvailableShows() const { return NamesOf(*page_.GetAvailableList()); }

    void Click(int32_t id) { QTest::mouseClick(page_.GetDlgItem(id), Qt::LeftButton); }
    void SelectAvailable(const std::string& name) {
        CCdShowListCtrl& list = *page_.GetAvailableList();
        // Selecting through the list's own methods bypasses the mouse, so the page has to be told
        // to refresh its buttons; a disabled Add button would ignore the click that follows.
        list.SelectOnly(list.FindItemByPath(Show(name).string()));
        page_.UpdateControls();
    }
    void DoubleClickAvailable(const std::string& name) {
        CCdShowListCtrl& list = *page_.GetAvailableList();
        // The point must lie inside the cell, so the cell's place is looked up from the show's
        // path and the click is set 20 pixels in from its corner.
        const PixelRect cell = list.CellRect(list.IndexOf(list.FindItemByPath(Show(name).string())));
        test::SendMouse(list, QEvent::MouseButtonDblClick, QPoint(cell.left + 20, cell.top + 20), Qt::LeftButton);
    }
    // Overwrites the saved file with text that is no show. Before Activate the damage is found on
    // loading; after it, the list still holds the good show and only the preparation meets the
    // damage.
    void Damage(const std::string& name) { test::WriteTestFile(Show(name), std::string("no show in here")); }
    // Holds every prompt since the test began, in order, so later checks look at the last entry or
    // at the whole history.
    std::vector<std::string> Prompts() { return environment_.Prompts().Texts(); }

    void TypeTitle(const std::string& title) {
        auto& edit = dynamic_cast<QLineEdit&>(*page_.GetDlgItem(CBurnToCDDlg::kTitleId));
        edit.setText(QString::fromStdString(title));
    }
    // Make CD Now, OK in the output dialog.
    void MakeCdNow() {
        // Registered before the click because the dialog's modal loop runs inside it; a handler
        // added afterwards would come too late to close the dialog.
        test::WhenModalOpens([](QWidget& modal) {
            QTest::mouseClick(dynamic_cast<CDialog&>(modal).GetDlgItem(IDOK), Qt::LeftButton);
        });
        Click(CBurnToCDDlg::kMakeCdNowId);
    }
    // Until the worker has prepared the shows and the run went on.
    void PrepareAll() { ASSERT_TRUE(test::WaitForBusyWork(page_)); }
    // The state each data run must end in, whether it succeeded, was refused, was aborted or had
    // nothing to burn: no worker, both temporary folders gone, and the page usable for another
    // run.
    void ExpectIdleWithoutFolders() {
        EXPECT_FALSE(page_.IsPreparing());
        EXPECT_FALSE(page_.IsBusyWorkRunning());
        EXPECT_FALSE(fs::exists(WorkFolder()));
        EXPECT_FALSE(fs::exists(BurnFolder()));
        EXPECT_TRUE(page_.GetDlgItem(CBurnToCDDlg::kMakeCdNowId)->isEnabled());
        EXPECT_TRUE(page_.GetDlgItem(CBurnToCDDlg::kBackId)->isEnabled());
    }

    // Declared before the two pages because it keeps pointers to them: members are destroyed in
    // reverse order, so it outlives both.
    test::RecordingMainWindowServices window_;
    CCaptureSWFDlg capture_;
    CBurnToCDDlg page_;
};

// The shows are listed by name although they were saved from d to a, and the disc starts with the
// open show, which also stays in the available list.
TEST_F(BurnToCdDlgTest, ActivationOffersTheOpenShowsFolderWithTheOpenShowOnTheDisc) {
    Activate(false);
    EXPECT_EQ(AvailableShows(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(DiscShows(), std::vector<std::string>{"a"});
    EXPECT_EQ(page_.GetCurrentFolderName(), "Family");
    EXPECT_EQ(dynamic_cast<CSkinLabel*>(page_.GetDlgItem(CBurnToCDDlg::kFolderId))->GetText(), "Family");
    EXPECT_FALSE(AppState::IsBurnPageFlag());
    EXPECT_EQ(page_.GetHelpContext(), 8);
    const int64_t showKilobytes = DataShowKilobytes(fs::file_size(Show("a")));
    // In data mode the used space comes from the file size, so the expected number is worked out
    // from the saved file itself instead of being fixed.
    EXPECT_EQ(page_.GetDiscUsedKB(), showKilobytes);
    EXPECT_EQ(dynamic_cast<CLinkLabel*>(page_.GetDlgItem(CBurnToCDDlg::kUsageId))->GetText(),
              DiscUsageText(AviSettings::kVideoCd, DiscUsagePercent(showKilobytes, 550000)));
}

TEST_F(BurnToCdDlgTest, ADvdCountsAgainstItsCapacityWithTheDvdTextInDataMode) {
    UseVideoSettings(AviSettings::kDvd, AviSettings::kReducedAnimation);
    Activate(false);
    EXPECT_EQ(page_.GetDiscCapacityKB(), 4500000);
    EXPECT_EQ(dynamic_cast<CLinkLabel*>(page_.GetDlgItem(CBurnToCDDlg::kUsageId))->GetText(),
              "Current DVD space used : 1%");
}

TEST_F(BurnToCdDlgTest, AddAddAllRemoveAndRemoveAllThroughTheButtons) {
    // Damaged before the page loads its lists, so the item is already known to be bad when Add and
    // Add All reach it.
    Damage("b");
    Activate(false);
    SelectAvailable("c");
    Click(CBurnToCDDlg::kAddId);
    EXPECT_EQ(DiscShows(), (std::vector<std::string>{"a", "c"}));
    SelectAvailable("a");
    Click(CBurnToCDDlg::kAddId);
    EXPECT_EQ(DiscShows(), (std::vector<std::string>{"a", "c"})) << "a show goes on the disc once";
    SelectAvailable("b");
    Click(CBurnToCDDlg::kAddId);
    EXPECT_EQ(DiscShows(), (std::vector<std::string>{"a", "c"})) << "the damaged show is not addable";

    // From a and c on the disc, Add All passes over those two and the damaged b and appends d.
    Click(CBurnToCDDlg::kAddAllId);
    EXPECT_EQ(DiscShows(), (std::vector<std::string>{"a", "c", "d"}));
    // The size is rounded for each show and then summed; rounding the sum of the bytes could give
    // a smaller number.
    EXPECT_EQ(page_.GetDiscUsedKB(), DataShowKilobytes(fs::file_size(Show("a"))) +
                                         DataShowKilobytes(fs::file_size(Show("c"))) +
                                         DataShowKilobytes(fs::file_size(Show("d"))));

    CCdShowListCtrl& disc = *page_.GetDiscList();
    // Index 1 is c, the middle one, so the check also shows that the shows around it keep their
    // order.
    disc.SelectOnly(disc.GetItem(1));
    page_.UpdateControls();
    Click(CBurnToCDDlg::kRemoveId);
    EXPECT_EQ(DiscShows(), (std::vector<std::string>{"a", "d"}));
    EXPECT_FALSE(page_.GetDlgItem(CBurnToCDDlg::kRemoveId)->isEnabled()) << "nothing selected on the disc";

    Click(CBurnToCDDlg::kRemoveAllId);
    EXPECT_TRUE(DiscShows().empty());
    // An empty disc counts 0 kilobytes, although its usage text would still read at least 1%.
    EXPECT_EQ(page_.GetDiscUsedKB(), 0);
    EXPECT_FALSE(page_.GetDlgItem(CBurnToCDDlg::kMakeCdNowId)->isEnabled());
    EXPECT_FALSE(page_.GetDlgItem(CBurnToCDDlg::kRemoveAllId)->isEnabled());
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(BurnToCdDlgTest, TheFolderMenuOffersTheShowFoldersAndReloadsTheChosenOne) {
    fs::create_directories(fs::path(GetShowsFolder()) / "Trips");
    fs::copy_file(Show("c"), fs::path(GetShowsFolder()) / "Trips" / "rome.qvm");
    Activate(false);
    QStringList offered;
    // Stands in for the popup menu, which would otherwise wait for a user. It notes the offered
    // entries and returns 2; commands count from one, so that is the second entry, "Trips".
    page_.SetMenuRunner([&offered](QMenu& menu, QPoint) {
        for (const QAction* action : menu.actions()) {
            offered << action->text();
        }
        return 2;
    });
    QTest::mouseClick(page_.GetDlgItem(CBurnToCDDlg::kFolderId), Qt::LeftButton);
    EXPECT_EQ(offered, (QStringList{"Family", "Trips"}));
    EXPECT_EQ(page_.GetCurrentFolderName(), "Trips");
    EXPECT_EQ(AvailableShows(), std::vector<std::string>{"rome"});
    EXPECT_EQ(dynamic_cast<CSkinLabel*>(page_.GetDlgItem(CBurnToCDDlg::kFolderId))->GetText(), "Trips");
    EXPECT_EQ(DiscShows(), std::vector<std::string>{"a"}) << "the disc keeps its shows";
}

TEST_F(BurnToCdDlgTest, VideoEstimatesPastTheCapacityStopAddAll) {
    // Only c is made long, with 600 seconds for each photo. In video mode the playing time decides
    // the size, so c outgrows a whole disc while its file stays small.
    QuintaloeDoc longShow;
    ASSERT_TRUE(longShow.Load(Show("c").string()));
    longShow.SetSecondsPerPhoto(600);
    ASSERT_TRUE(longShow.Save2(Show("c").string(), nullptr, "Saving"));
    UseVideoSettings(AviSettings::kSuperVideoCd, AviSettings::kReducedAnimation);
    Activate(true);
    EXPECT_EQ(page_.GetHelpContext(), 9);
    Click(CBurnToCDDlg::kAddAllId);
    // Add All stops at the first show that does not fit: d comes after c and is left out too, and
    // the warning appears once.
    EXPECT_EQ(DiscShows(), (std::vector<std::string>{"a", "b"})) << "c takes more than a disc";
    EXPECT_EQ(Prompts(), std::vector<std::string>{kBurnTestNotEnoughSpace});
    AviSettings settings;
    capture_.GetAviSettings(settings);
    auto& a = dynamic_cast<CShowThumbItem&>(*page_.GetDiscList()->GetItem(0));
    // The estimate must come from the capture page's current settings together with the show's
    // photo count and seconds per photo, not from the file size that data mode uses.
    EXPECT_EQ(page_.ShowKilobytes(a), settings.EstimateVideoSize(a.GetPhotoCount(), a.GetSecondsPerPhoto()));
}

TEST_F(BurnToCdDlgTest, AnAviHoldsOneShowAndADoubleClickOnAnEmptyDiscAdds) {
    UseVideoSettings(AviSettings::kAvi, AviSettings::kReducedAnimation);
    Activate(true);
    // With one show allowed, Add All makes no sense and is off, while Add stays on and answers
    // with a prompt.
    EXPECT_FALSE(page_.GetDlgItem(CBurnToCDDlg::kAddAllId)->isEnabled());
    EXPECT_TRUE(page_.GetDlgItem(CBurnToCDDlg::kUsageId)->isHidden()) << "a movie has no disc to fill";
    EXPECT_FALSE(page_.GetDlgItem(2035)->isHidden());
    SelectAvailable("c");
    Click(CBurnToCDDlg::kAddId);
    EXPECT_EQ(DiscShows(), std::vector<std::string>{"a"});
    // Emptying the disc first makes room, so the double click on c succeeds and the one on d is
    // refused.
    Click(CBurnToCDDlg::kRemoveAllId);
    DoubleClickAvailable("c");
    EXPECT_EQ(DiscShows(), std::vector<std::string>{"c"});
    DoubleClickAvailable("d");
    EXPECT_EQ(DiscShows(), std::vector<std::string>{"c"});
    // The first text comes from the Add button and the second from the double click. They differ,
    // as the second does not mention DVD, so each is checked in full.
    EXPECT_EQ(Prompts(), (std::vector<std::string>{
                             "You can only export 1 show into video type AVI. Choose other type such as VCD, SVCD, "
                             "DVD for exporting multiple show",
                             "You can only export 1 show into video type AVI. Choose other type such as VCD, SVCD for "
                             "exporting multiple show"}));
}

TEST_F(BurnToCdDlgTest, AnAviFoundWithSeveralShowsWarnsOnceAndStartsAgainWithTheOpenShow) {
    Activate(true);
    Click(CBurnToCDDlg::kAddAllId);
    ASSERT_EQ(DiscShows().size(), 4u);
    // The type changes while four shows are on the disc, as when the user goes back to the
    // settings and returns. The page is activated without the flag, so its list is still there to
    // be checked.
    UseVideoSettings(AviSettings::kAvi, AviSettings::kReducedAnimation);
    page_.OnActivate();
    EXPECT_EQ(Prompts(), std::vector<std::string>{"AVI video can only have 1 show in it"});
    EXPECT_EQ(DiscShows(), std::vector<std::string>{"a"});
    // The disc now holds one show, so a further activation finds nothing to complain about and the
    // number of prompts stays at one.
    page_.OnActivate();
    EXPECT_EQ(Prompts().size(), 1u);
}

TEST_F(BurnToCdDlgTest, TheFourthShowDroppedOnTheFirstsHalvesGoesBeforeOrAfterIt) {
    struct DropCase {
        int xInFrame;
        std::vector<std::string> order;
    };
    // The two positions lie in the left and right half of the first cell. The left half puts the
    // show before a, the right half between a and b.
    const DropCase cases[] = {{10, {"d", "a", "b", "c"}}, {150, {"a", "d", "b", "c"}}};
    for (const DropCase& drop : cases) {
        SCOPED_TRACE(drop.xInFrame);
        // The page is reused for both cases, so this activation must bring the disc back to a
        // alone; otherwise the second case would start from the order the first one left.
        Activate(false);
        Click(CBurnToCDDlg::kAddAllId);
        LoadAll();
        CCdShowListCtrl& disc = *page_.GetDiscList();
        ASSERT_EQ(DiscShows(), (std::vector<std::string>{"a", "b", "c", "d"}));
        const PixelRect fourth = disc.CellRect(3);
        const PixelRect first = disc.CellRect(0);
        // The press selects the fourth show, which is the selection checked after the drop.
        test::SendMouse(disc, QEvent::MouseButtonPress, QPoint(fourth.left + 20, fourth.top + 20), Qt::LeftButton);
        // The frame starts 4 pixels left of the cell, so 10 becomes left + 6 and 150 becomes left
        // + 146.
        const QPoint target(first.left - 4 + drop.xInFrame, first.top + 30);
        // The drag event does not take over the data here, so the test owns it and keeps it alive
        // until the drop is done.
        const std::unique_ptr<QMimeData> rows(disc.MakeRowsData({3}));
        ASSERT_TRUE(test::SendDrag(disc, *rows, target, true));
        EXPECT_EQ(DiscShows(), drop.order);
        EXPECT_EQ(disc.GetFirstSelectedItem()->GetPath(), Show("d").string()) << "the moved show stays selected";
    }
}

TEST_F(BurnToCdDlgTest, ADataDiscImageHoldsTheShowsTheViewerAndTheStarters) {
    if (test::kStartingProgramsMisleadsThreadSanitizer) {
        GTEST_SKIP() << test::kStartingProgramsSkipReason;
    }
    // Yes lets the run go on when it reports that a show could not be prepared.
    environment_.Prompts().SetAnswer(PromptAnswer::Yes);
    Activate(false);
    Click(CBurnToCDDlg::kAddAllId);
    TypeTitle("My CD show");
    // Damaged after it was loaded and put on the disc, so the page still accepts it and the
    // failure shows up in the worker.
    Damage("c");
    MakeCdNow();
    ASSERT_TRUE(page_.IsPreparing());
    // The first dialog is already closed; this handler is for the one that opens when the worker
    // is done, and OK there starts the writing.
    test::WhenModalOpens([](QWidget& modal) {
        QTest::mouseClick(dynamic_cast<CDialog&>(modal).GetDlgItem(IDOK), Qt::LeftButton);
    });
    PrepareAll();
    ExpectIdleWithoutFolders();
    const fs::path image = ExportFolder() / "My CD show.iso";
    ASSERT_TRUE(fs::exists(image)) << ::testing::PrintToString(test::NamesIn(ExportFolder()));
    const std::vector<std::string> prompts = Prompts();
    // One prompt about the damaged show and one more after it; only the text of the first is
    // checked.
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[0], kBurnTestSomeFailed);

    QProcess listing;
    // The image is read back with xorriso itself, so the check rests on what is on the disc and
    // not on what the page reports.
    listing.start("xorriso", {"-indev", QString::fromStdString(image.string()), "-pvd_info", "-lsl", "/"});
    ASSERT_TRUE(listing.waitForFinished(60000));
    const QString output = QString::fromUtf8(listing.readAllStandardOutput());
    EXPECT_TRUE(output.contains("Volume Id    : My CD show")) << output.toStdString();
    // The viewer and the two scripts must keep their execute permission inside the image, or they
    // could not be started from a mounted disc.
    for (const char* name : {"tarveny-viewer.run", "autorun.sh", "play.sh"}) {
        EXPECT_TRUE(output.contains(QRegularExpression(QString("-rwxr-xr-x .* '%1'").arg(name)))) << name;
    }

    const fs::path extracted = environment_.Root() / "extracted";
    QProcess extraction;
    // The osirrox option must come before the extraction, as xorriso refuses to copy files out of
    // an image until it is enabled.
    extraction.start("xorriso", {"-osirrox", "on", "-indev", QString::fromStdString(image.string()), "-extract", "/",
                                 QString::fromStdString(extracted.string())});
    ASSERT_TRUE(extraction.waitForFinished(60000));
    EXPECT_EQ(test::NamesIn(extracted), (std::vector<std::string>{"alb_0000.eam", "alb_0001.eam", "alb_0002.eam",
                                                                   "autorun.sh", "play.sh", "tarveny-viewer.run"}));
    std::vector<std::string> titles;
    for (const char* name : {"alb_0000.eam", "alb_0001.eam", "alb_0002.eam"}) {
        const auto animation = ReadExportedAnimation((extracted / name).string(), 100'000'000);
        ASSERT_TRUE(animation.has_value()) << name;
        titles.push_back(animation->title);
    }
    // Four shows were chosen and c failed. The numbers run on without a gap, so d takes
    // alb_0002.eam, which would have been c's.
    EXPECT_EQ(titles, (std::vector<std::string>{"Show A", "Show B", "Show D"}));
    int32_t kind = -1;
    std::string first;
    std::string second;
    ShowOutputSettings settings;
    MoviePackager packager;
    const fs::path unpacked = environment_.Root() / "unpacked";
    fs::create_directories(unpacked);
    // The viewer is a package of its own, and unpacking it proves that it arrived whole and not
    // just under the right name.
    EXPECT_TRUE(packager.Extract((extracted / "tarveny-viewer.run").string(), unpacked.string(), kind, first, second,
                                 settings));
    EXPECT_EQ(kind, 0);
}

TEST_F(BurnToCdDlgTest, NoAbortAndNonePreparedEachEndIdleWithTheFoldersGone) {
    Activate(false);
    // The disc list survives a run that ends early, so this one Add All serves all three runs
    // below.
    Click(CBurnToCDDlg::kAddAllId);

    // No to going on without the damaged show.
    Damage("b");
    MakeCdNow();
    PrepareAll();
    ExpectIdleWithoutFolders();
    EXPECT_EQ(Prompts(), std::vector<std::string>{kBurnTestSomeFailed});

    // Abort while the worker prepares: the page's other controls are off, Abort is not.
    environment_.Prompts().SetAnswer(PromptAnswer::Yes);
    MakeCdNow();
    ASSERT_TRUE(page_.IsBusyWorkRunning());
    EXPECT_FALSE(page_.GetDlgItem(CBurnToCDDlg::kMakeCdNowId)->isEnabled());
    ASSERT_FALSE(page_.GetDlgItem(CBurnToCDDlg::kAbortId)->isHidden());
    ASSERT_TRUE(page_.GetDlgItem(CBurnToCDDlg::kAbortId)->isEnabled());
    // The click asks for confirmation, which the answer Yes gives. Abort then goes off at once,
    // while the worker still needs to come to a stop.
    Click(CBurnToCDDlg::kAbortId);
    EXPECT_FALSE(page_.GetDlgItem(CBurnToCDDlg::kAbortId)->isEnabled()) << "stopping";
    EXPECT_EQ(dynamic_cast<CLinkLabel*>(page_.GetDlgItem(CBurnToCDDlg::kPreparingId))->GetText(), "Initialization");
    PrepareAll();
    ExpectIdleWithoutFolders();
    // The cancel question is the last prompt, so b, still damaged, raised no question of its own
    // after the abort.
    EXPECT_EQ(Prompts().back(), "Are you sure you want to cancel the CD show making process?");

    // Every show damaged.
    for (const char* name : {"a", "c", "d"}) {
        Damage(name);
    }
    MakeCdNow();
    PrepareAll();
    ExpectIdleWithoutFolders();
    EXPECT_EQ(Prompts().back(), kBurnTestNonePrepared);
    EXPECT_TRUE(test::NamesIn(ExportFolder()).empty()) << "nothing was burnt";
}

TEST_F(BurnToCdDlgTest, AWorkFolderFoundAsALinkIsDroppedAndWhatItPointsToKept) {
    const fs::path elsewhere = environment_.Root() / "photos";
    test::WriteTestFile(elsewhere / "holiday.jpg", std::string("a photo"));
    // The folder name is taken by a link to a folder with foreign content. Emptying the work
    // folder through it would delete the photo.
    fs::create_directory_symlink(elsewhere, WorkFolder());
    Activate(false);
    MakeCdNow();
    // The link is replaced by a real folder as soon as the run starts, before the worker has
    // finished.
    EXPECT_FALSE(fs::is_symlink(WorkFolder()));
    EXPECT_TRUE(fs::is_directory(WorkFolder()));
    // The disc dialog is closed without writing, which must clean up the work folder just as a
    // finished disc does.
    test::WhenModalOpens([](QWidget& modal) {
        QTest::mouseClick(dynamic_cast<CDialog&>(modal).GetDlgItem(CMakeCdDlg::kCloseButtonId), Qt::LeftButton);
    });
    PrepareAll();
    EXPECT_EQ(test::NamesIn(elsewhere), std::vector<std::string>{"holiday.jpg"});
    EXPECT_FALSE(fs::exists(WorkFolder()));
}

// Both kinds of animation play the shows' movies: each show is staged with its movie.
TEST_F(BurnToCdDlgTest, VideoModeStagesEachShowAndHandsPageTwelveItsJob) {
    for (const int32_t animation : {AviSettings::kFullAnimation, AviSettings::kReducedAnimation}) {
        SCOPED_TRACE(animation);
        // Both rounds share one recorder, so it is emptied to let the count below speak for this
        // round alone.
        window_.calls.clear();
        UseVideoSettings(AviSettings::kVideoCd, animation);
        Activate(true);
        SelectAvailable("b");
        Click(CBurnToCDDlg::kAddId);
        TypeTitle("My CD show");
        MakeCdNow();
        // The job goes to the capture page before the shows are ready, and its text ends with the
        // number of shows. The page itself is switched only after the worker is done.
        ASSERT_EQ(window_.calls.size(), 1u);
        EXPECT_TRUE(window_.calls[0].starts_with("ForwardToCaptureSWF ")) << window_.calls[0];
        EXPECT_TRUE(window_.calls[0].ends_with(" 2")) << "two shows: " << window_.calls[0];
        if (animation == AviSettings::kFullAnimation) {
            EXPECT_GE(page_.GetCaptureFrameRate(), 1);
            EXPECT_LE(page_.GetCaptureFrameRate(), 255);
        }
        PrepareAll();
        EXPECT_FALSE(page_.IsPreparing());
        EXPECT_EQ(window_.calls.back(), "ShowPage 12 activate");
        // Files are numbered by place on the disc, a as 0 and b as 1, with the show and its movie
        // sharing a number. The folder stays, since the capture page works from it.
        EXPECT_EQ(test::NamesIn(WorkFolder()), (std::vector<std::string>{"0.qvm", "0.swf", "1.qvm", "1.swf"}));
        EXPECT_EQ(fs::file_size(WorkFolder() / "1.qvm"), fs::file_size(Show("b")));
        // The next round expects to list only its own files, so this round's are removed here,
        // where no data run does it.
        fs::remove_all(WorkFolder());
    }
    AviSettings settings;
    capture_.GetAviSettings(settings);
    // The disc title is passed on in its shortened form as the video's name, and the output path
    // chosen earlier is left as it was.
    EXPECT_EQ(settings.Name, "My_CD_sh");
    EXPECT_EQ(settings.OutputPath, (ExportFolder() / "movie.mpg").string());
    EXPECT_TRUE(Prompts().empty());
}

}  // namespace
}  // namespace tarveny
