/*
 * Drives the main window by hand, with a fake show document and recorded prompts around it. A test
 * first sets the profile or the startup show it needs, then initialises the window, and where
 * startup matters gives the first tick itself. That tick shows the welcome box or the tip, plays a
 * startup show and enables the pages. The other tests check what closing, the drawn boxes, and
 * opening, deleting or playing shows do to the window, the profile and the fake's list of calls.
 */
#include "app/quintaloe_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <fstream>
#include <iterator>
#include <typeindex>

#include "editing/collecting_photo_tab_dlg.h"
#include "editing/customize_template_tab_dlg.h"
#include "editing/decorate_album_tab_dlg.h"
#include "editing/photo_enhancement_tab_dlg.h"
#include "online/ui/download_templates_tab_dlg.h"
#include "online/ui/insert_messages_tab_dlg.h"
#include "output/cd/burn_to_cd_dlg.h"
#include "output/print/choose_printing_dlg.h"
#include "output/video_pages/capture_swf_dlg.h"
#include "output/video_pages/choose_cd_type_dlg.h"
#include "output/wallpaper/choose_make_wallpaper_dlg.h"
#include "pages/choose_show_type_tab_dlg.h"
#include "pages/choose_template_tab_dlg.h"
#include "pages/create_quintaloe_tab_dlg.h"
#include "pages/main_menu_dlg.h"
#include "pages/play_album_dlg.h"
#include "pages/welcome_dlg.h"
#include "platform/profile.h"
#include "tests/support/test_environment.h"
#include "tests/support/ui_screenshots.h"
#include "tests/support/ui_service_fakes.h"
#include "tests/ui/ui_test_support.h"
#include "ui/controls/page_container.h"
#include "ui/dialogs/page_dialog.h"
#include "ui/dialogs/confirm_dlg.h"
#include "ui/dialogs/skin_geometry.h"
#include "ui/services/app_state.h"
#include "ui/services/show_document.h"

namespace tarveny {
namespace {

// A prompt handler that ticks the window again while its box is open.
class ReentrantPromptHandler final : public PromptHandler {
public:
    explicit ReentrantPromptHandler(CQuintaloeDlg& window) : window_(window) {}
    int asked = 0;

    PromptAnswer Ask(const PromptRequest&) override {
        // If the window asked again in the nested tick, the call would come back here and raise
        // the count above 1.
        ++asked;
        window_.OnTimer(CQuintaloeDlg::kStartupTimerId);
        return PromptAnswer::Ok;
    }

private:
    CQuintaloeDlg& window_;
};

class QuintaloeDlgTest : public ::testing::Test {
protected:
    // The window is already constructed when this body runs, but it is initialised only in
    // OpenWindow. A test can therefore still change the profile or AppState in between.
    QuintaloeDlgTest() : document_(environment_.DocumentsFolder() / "untitled") {
        AppState::Reset();
        SetShowDocument(&document_);
        // A stored 0 keeps the welcome box away; without the key the first tick would open it and
        // wait for an answer.
        AppProfile().SetInt("Settings", "Welcome", 0);
    }
    ~QuintaloeDlgTest() override { SetShowDocument(nullptr); }

    std::string MakeShowFile(const std::string& name) {
        const std::filesystem::path path = environment_.DocumentsFolder() / name;
        // The temporary stream is closed at the end of this statement, so the file is complete on
        // disk when its path is returned.
        std::ofstream(path) << "show";
        return path.string();
    }

    CQuintaloeDlg& OpenWindow() {
        window_.EnsureInitialized();
        // The tests give the first tick themselves: on a busy machine the real 10 ms timer
        // would fire inside any later event loop and show the tip there.
        window_.KillTimer(CQuintaloeDlg::kStartupTimerId);
        window_.show();
        return window_;
    }

    // Calls the handler directly, so whatever the tick does, boxes included, is over when this
    // returns.
    void FirstTick() { window_.OnTimer(CQuintaloeDlg::kStartupTimerId); }
    int32_t CurrentPage() const { return window_.GetPageContainer()->GetCurrentIndex(); }
    std::vector<std::string> Prompts() { return environment_.Prompts().Texts(); }

    // The order of these members matters: the document's path comes from the environment, so the
    // environment is made first. Destruction runs the other way, the window going before the
    // document and the environment.
    test::TestEnvironment environment_;
    test::FakeShowDocument document_;
    CQuintaloeDlg window_;
};

TEST_F(QuintaloeDlgTest, EscapeNeverCloses) {
    CQuintaloeDlg& window = OpenWindow();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape is tried in two ways: here the window itself must report the key as handled, and
    // below the key is pressed on the first page.
    EXPECT_TRUE(window.PreTranslateKey(escape));
    test::PressKey(*window.GetPageContainer()->GetPage(0), Qt::Key_Escape);
    // Lets a close that was only queued take place, so that the check below would notice it.
    QApplication::processEvents();
    EXPECT_TRUE(window.isVisible());
}

TEST_F(QuintaloeDlgTest, ADesktopCloseDoesNothingWhileNotReady) {
    CQuintaloeDlg& window = OpenWindow();
    // The show is modified as in the next test, where the same request brings up a question; here
    // the ready flag makes the difference.
    document_.modified = true;
    AppState::SetReady(false);
    window.RequestClose();
    QApplication::processEvents();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(QuintaloeDlgTest, ADesktopCloseAsksWhenTheShowIsModified) {
    CQuintaloeDlg& window = OpenWindow();
    document_.modified = true;
    bool asked = false;
    // The handler has to be in place before the close is requested. The pointer cast gives null
    // for another kind of dialog, so a wrong box leaves the flag false, and Escape is sent to it
    // all the same.
    test::WhenModalOpens([&asked](QWidget& modal) {
        asked = dynamic_cast<CConfirmDlg*>(&modal) != nullptr;
        test::PressKey(modal, Qt::Key_Escape);
    });
    window.RequestClose();
    QApplication::processEvents();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(QuintaloeDlgTest, ClosingMaximisedStoresMaxAndBothRectangles) {
    CQuintaloeDlg& window = OpenWindow();
    window.Maximize();
    // Read while the window is still maximised, to compare with the width stored at closing.
    const PixelRect maximized = window.GetWindowRect();
    window.RequestClose();
    // Closing may take more than one pass of the event loop. The limit of five makes a window that
    // stays open fail the next check instead of hanging the test.
    for (int i = 0; i < 5 && window.isVisible(); ++i) {
        QApplication::processEvents();
    }
    EXPECT_FALSE(window.isVisible());
    // The default of -1 is no value the window would store here, so a key that was never written
    // fails the comparison.
    EXPECT_EQ(AppProfile().GetInt("GUI", "Max", -1), 1);
    EXPECT_EQ(AppProfile().GetInt("GUI", "Width", -1), maximized.Width());
    EXPECT_EQ(AppProfile().GetInt("GUI", "RWidth", -1), window.GetRestoreRect().Width());
}

// The frame draws its minimise, maximise and close boxes inside the areas where a click
// lands on them, and a click on each does what it shows.
TEST_F(QuintaloeDlgTest, TheFrameShowsEachBoxWhereItsClickLands) {
    CQuintaloeDlg& window = OpenWindow();
    FirstTick();
    // The state below does not say maximised, so the window must not be maximised either, or the
    // boxes would be worked out for the wrong state.
    if (window.IsMaximized()) {
        window.Restore();
    }
    QApplication::processEvents();
    const SkinWindowState state{.mainWindowMode = true};
    const std::vector<SkinBox> boxes = SkinBoxes(window.GetClientRect(), state);
    ASSERT_EQ(boxes.size(), 3u);
    const QImage frame = test::ShowAndGrab(window, "main-window-boxes");
    for (const SkinBox& box : boxes) {
        const PixelRect& r = box.rect;
        // Right and bottom lie just outside the box, hence the - 1: a box from 10 to 30 covers 10
        // to 29 and has its middle at 20. The four corners and the middle must all give the box's
        // own hit.
        for (const PixelPoint point : {PixelPoint{r.left, r.top}, PixelPoint{r.right - 1, r.top},
                                       PixelPoint{r.left, r.bottom - 1}, PixelPoint{r.right - 1, r.bottom - 1},
                                       PixelPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2}}) {
            EXPECT_EQ(HitTestSkin(window.GetClientRect(), point, state).hit, box.hit)
                << "box " << static_cast<int>(box.hit) << " at " << point.x << ", " << point.y;
        }
        // The box's panel and its sign are drawn: its border on the left edge, the sign's
        // dark ink somewhere inside.
        const test::ColorProbe border{{r.left, (r.top + r.bottom) / 2}, 0xC8BBA9, 40, "box border"};
        EXPECT_TRUE(test::ShowsColors(frame, std::span(&border, 1)));
        bool ink = false;
        // The search stays 4 pixels clear of the edges, so that the border cannot pass for the
        // sign, and stops at the first pixel of exactly the ink's colour.
        for (int y = r.top + 4; y < r.bottom - 4 && !ink; ++y) {
            for (int x = r.left + 4; x < r.right - 4 && !ink; ++x) {
                ink = test::ColorAt(frame, QPoint(x, y)) == 0x5A4632;
            }
        }
        EXPECT_TRUE(ink) << "the sign of box " << static_cast<int>(box.hit);
    }
    // A click at the middle of the box, where the window stands now.
    const auto click = [&window](SkinHit hit) {
        // Worked out anew for each click, because maximising and restoring change the client area
        // and with it the place of the boxes.
        const SkinWindowState now{.mainWindowMode = true, .maximized = window.IsMaximized()};
        for (const SkinBox& box : SkinBoxes(window.GetClientRect(), now)) {
            if (box.hit == hit) {
                QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier,
                                  QPoint((box.rect.left + box.rect.right) / 2, (box.rect.top + box.rect.bottom) / 2));
            }
        }
        QApplication::processEvents();
    };
    click(SkinHit::Maximize);
    EXPECT_TRUE(window.IsMaximized()) << "maximise";
    // The same box now restores, so its hit is still Maximize.
    click(SkinHit::Maximize);
    EXPECT_FALSE(window.IsMaximized()) << "restore";
    click(SkinHit::Minimize);
    EXPECT_TRUE(window.isMinimized()) << "minimise";
    // Brings the window back from the minimised state before its close box is clicked.
    window.showNormal();
    QApplication::processEvents();
    click(SkinHit::Close);
    for (int i = 0; i < 5 && window.isVisible(); ++i) {
        QApplication::processEvents();
    }
    EXPECT_FALSE(window.isVisible()) << "close";
}

TEST_F(QuintaloeDlgTest, OpenShowOfADamagedShowStaysOnThePage) {
    OpenWindow();
    const std::string path = MakeShowFile("damaged.qvm");
    // The file itself is an ordinary one; the fake document reports damage for the paths in this
    // set.
    document_.damaged.insert(path);
    window_.OpenShow(path);
    EXPECT_EQ(Prompts(), std::vector<std::string>{
                             "Unable to open this show for editing! The file seems to be damaged."});
    EXPECT_EQ(CurrentPage(), kMainMenuPage);
    // The same window then opens a good show, so the refusal has left it usable.
    window_.OpenShow(MakeShowFile("good.qvm"));
    EXPECT_EQ(CurrentPage(), kCollectPhotosPage);
}

TEST_F(QuintaloeDlgTest, DeleteShowTellsWhetherTheFileWent) {
    OpenWindow();
    const std::string path = MakeShowFile("old.qvm");
    EXPECT_TRUE(window_.DeleteShow(path));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(AppState::IsShowListChanged());
    // Cleared so that the check after the failed deletion sees only what that deletion did.
    AppState::ClearShowListChanged();
    // The file went in the first call, so this one has nothing to delete and must fail.
    EXPECT_FALSE(window_.DeleteShow(path));
    EXPECT_EQ(Prompts().back(), "Unable to delete this show!");
    EXPECT_FALSE(AppState::IsShowListChanged());
    // From here on the question is answered No, so the next file must stay where it is.
    environment_.Prompts().SetAnswer(PromptAnswer::No);
    const std::string kept = MakeShowFile("kept.qvm");
    EXPECT_FALSE(window_.DeleteShow(kept));
    EXPECT_TRUE(std::filesystem::exists(kept));
}

TEST_F(QuintaloeDlgTest, PlayAlbumOnThePlayerPagePlaysTheNewShow) {
    OpenWindow();
    const std::string first = MakeShowFile("first.qvm");
    const std::string second = MakeShowFile("second.qvm");
    document_.Load(first);
    window_.PlayAlbum(first);
    EXPECT_EQ(CurrentPage(), kPlayerPage);
    // The player page is already showing, so the second show cannot rely on a change of page to
    // get its movie extracted.
    document_.Load(second);
    window_.PlayAlbum(second);
    // Searching backwards from position 0 can match only at the start of a call, so whatever
    // follows the name is ignored. Two shows played give two extracts.
    const auto extracts = std::count_if(document_.calls.begin(), document_.calls.end(),
                                        [](const std::string& call) {
                                            return call.rfind("ExtractMovie", 0) == 0;
                                        });
    EXPECT_EQ(extracts, 2);
    window_.PlayAlbum("");
    EXPECT_EQ(extracts, 2);
}

TEST_F(QuintaloeDlgTest, EveryPageIndexHoldsItsOwnPageWithItsDialog) {
    const struct {
        int32_t index;
        std::type_index type;
        int32_t dialogId;
    } pages[] = {
        {kMainMenuPage, typeid(CMainMenuDlg), 171},
        {kShowTypePage, typeid(CChooseShowTypeTabDlg), 676},
        {kTemplatePage, typeid(CChooseTemplateTabDlg), 130},
        {kPhotoEffectsPage, typeid(CPhotoEnhancementTabDlg), 433},
        {kCreateAndSharePage, typeid(CCreateQuintaloeTabDlg), 133},
        {kPlayerPage, typeid(CPlayAlbumDlg), 174},
        {kDownloadPage, typeid(CDownloadTemplatesTabDlg), 173},
        {kInsertMessagesPage, typeid(CInsertMessagesTabDlg), 155},
        {kBurnToCDPage, typeid(CBurnToCDDlg), 198},
        {kCollectPhotosPage, typeid(CCollectingPhotoTabDlg), 277},
        {kChooseCDTypePage, typeid(CChooseCDTypeDlg), 287},
        {kPrintPage, typeid(CChoosePrintingDlg), 304},
        {kCaptureMoviePage, typeid(CCaptureSWFDlg), 288},
        {kDecoratePage, typeid(CDecorateAlbumTab), 345},
        {kWallpaperPage, typeid(CChooseMakeWallpaperDlg), 382},
        {kCustomizePage, typeid(CCustomizeTemplateTabDlg), 659},
    };
    // A page added without a row in this table, or a row without a page, stops the build.
    static_assert(std::size(pages) == kPageCount);
    OpenWindow();
    for (const auto& page : pages) {
        const CPageDialog* made = window_.GetPage(page.index);
        ASSERT_NE(made, nullptr) << page.index;
        // Applied to the object and not the pointer, typeid gives the page's actual class, which
        // must match exactly. That needs a page that is not null, hence the assertion before it.
        EXPECT_EQ(std::type_index(typeid(*made)), page.type) << page.index;
        EXPECT_EQ(made->GetDialogId(), page.dialogId) << page.index;
    }
    // Indexes run from 0 to kPageCount - 1, so this is the first one past the end.
    EXPECT_EQ(window_.GetPage(kPageCount), nullptr);
    EXPECT_NE(window_.GetInsertMessagesPage(), nullptr);
    EXPECT_NE(window_.GetDownloadTemplatesPage(), nullptr);
}

TEST_F(QuintaloeDlgTest, TheCdPagesJobReachesTheCapturePage) {
    OpenWindow();
    auto* capture = dynamic_cast<CCaptureSWFDlg*>(window_.GetPage(kCaptureMoviePage));
    ASSERT_NE(capture, nullptr);
    // Compares addresses: the lookup from the CD page must reach the very page the window holds,
    // not another of the same class.
    EXPECT_EQ(CCaptureSWFDlg::Find(window_.GetPage(kChooseCDTypePage)), capture);
    const int32_t seconds[] = {4, 6, 8};
    // The count of 3 goes with the three numbers in the text and the three entries of the array;
    // change them together.
    window_.ForwardToCaptureSWF(10.4f, 0.2f, "30#40#50", 3, seconds);
    EXPECT_EQ(capture->GetCaptureJob().ShowCount, 3);
    EXPECT_EQ(capture->GetCaptureJob().StepValue(2), 9);
}

TEST_F(QuintaloeDlgTest, TheFirstTickShowsTheTipAndEnablesThePages) {
    OpenWindow();
    EXPECT_FALSE(window_.GetPageContainer()->isEnabled());
    FirstTick();
    const auto requests = environment_.Prompts().Requests();
    // An assertion, since the lines below read the first request and need it to exist.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].caption, "Tips of the day");
    EXPECT_EQ(requests[0].kind, PromptKind::Tip) << "with the tip picture";
    EXPECT_EQ(requests[0].buttons, PromptButtons::Close);
    EXPECT_EQ(requests[0].checkLabel, "Do not show up again next time");
    // The box was left unticked, so the tip stays on with 1; the next test ticks it and finds 0.
    EXPECT_EQ(AppProfile().GetInt("Settings", "Tips", -1), 1);
    EXPECT_EQ(AppProfile().GetInt("GUI", "FirstTimeRun", -1), 0);
    EXPECT_TRUE(window_.GetPageContainer()->isEnabled());
}

TEST_F(QuintaloeDlgTest, ATickedTipIsNotShownAgain) {
    OpenWindow();
    // Set before the tick, because the tip is asked and answered within it.
    environment_.Prompts().SetCheckAnswer(true);
    FirstTick();
    EXPECT_EQ(AppProfile().GetInt("Settings", "Tips", -1), 0);
}

TEST_F(QuintaloeDlgTest, AFirstStartShowsTheWelcomeBoxInPlaceOfTheTip) {
    // Undoes the 0 stored by the fixture: a missing key is what counts as a first start.
    AppProfile().RemoveKey("Settings", "Welcome");
    OpenWindow();
    bool welcomed = false;
    test::WhenModalOpens([&welcomed](QWidget& modal) {
        auto* welcome = dynamic_cast<CWelcomeDlg*>(&modal);
        welcomed = welcome != nullptr;
        if (welcome != nullptr) {
            // Ends the box from inside its own event loop, which lets the tick go on and return.
            welcome->EndDialog(1);
        }
    });
    FirstTick();
    EXPECT_TRUE(welcomed);
    EXPECT_TRUE(Prompts().empty());
    EXPECT_EQ(AppProfile().GetInt("Settings", "Welcome", -1), 0);
}

TEST_F(QuintaloeDlgTest, ATickWhileTheTipIsOpenIsDropped) {
    OpenWindow();
    auto handler = std::make_shared<ReentrantPromptHandler>(window_);
    // The earlier handler is kept and put back after the tick, so the one that refers to this
    // test's window does not stay installed.
    const auto previous = SetPromptHandler(handler);
    FirstTick();
    SetPromptHandler(previous);
    EXPECT_EQ(handler->asked, 1);
}

TEST_F(QuintaloeDlgTest, TheStartupShowPlaysAfterTheFirstTick) {
    const std::string show = MakeShowFile("startup.qvm");
    // Comes after the fixture's reset of AppState, which has already run, and before the tick that
    // reads it.
    AppState::SetStartupShow(show);
    OpenWindow();
    // With the tip turned off, the tick goes to the show without a prompt.
    AppProfile().SetInt("Settings", "Tips", 0);
    FirstTick();
    EXPECT_EQ(CurrentPage(), kPlayerPage);
    EXPECT_FALSE(AppState::HasStartupShow());
    // Loading the startup show must be the first thing asked of the document.
    EXPECT_EQ(document_.calls.front(), "Load " + show);
}

TEST_F(QuintaloeDlgTest, ADamagedStartupShowIsReported) {
    const std::string show = MakeShowFile("damaged.qvm");
    document_.damaged.insert(show);
    AppState::SetStartupShow(show);
    OpenWindow();
    AppProfile().SetInt("Settings", "Tips", 0);
    FirstTick();
    // Compares the whole list, so a tip or a second report would fail here too.
    EXPECT_EQ(Prompts(), std::vector<std::string>{"Failed to open your show"});
    EXPECT_EQ(CurrentPage(), kMainMenuPage);
}

}  // namespace
}  // namespace tarveny
