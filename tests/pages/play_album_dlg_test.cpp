/*
 * Exercises the player page with its own Flash control but with a fake document, window and online
 * services. The fixture gives the page a show whose movie is a plain red stage, so one sampled
 * pixel tells whether the show or something else is loaded. Commands and timer ticks are called
 * directly on the page, and the outcome is read from the fakes' call lists, the prompts and
 * AppState. Tests that expect a dialog install a WhenModalOpens hook first, because the command
 * returns only after that dialog has ended.
 */
#include "pages/play_album_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

#include <fstream>

#include "flash/widget/shockwave_flash.h"
#include "output/web/make_html_dlg.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "show/document/quintaloe_doc.h"
#include "tests/flash/flash_test_movies.h"
#include "tests/support/event_wait.h"
#include "tests/support/test_environment.h"
#include "tests/support/ui_service_fakes.h"
#include "tests/ui/ui_test_support.h"
#include "ui/controls/full_screen_player_dlg.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"
#include "ui/services/edited_show.h"

namespace tarveny {
namespace {

constexpr int32_t kBusyPicture = 1292;
constexpr int32_t kEmailButton = 1190;
constexpr int32_t kUploadOnlineButton = 1624;
const std::string kPlayAlbumDamaged = "Unable to open this show! The file seems to be damaged.";

// A movie whose stage is red all over.
std::vector<uint8_t> RedMovie() {
    // The rectangle has the stage's own size, 732 by 549 pixels, so no background shows through at
    // the sampled centre.
    SwfMovie movie({.widthPixels = 732, .heightPixels = 549});
    movie.Add(test::SolidRectangle(1, test::PixelRect(0, 0, 732, 549), {255, 0, 0, 255}));
    movie.Add(test::Place(1, 1));
    movie.ShowFrame();
    return movie.Finish();
}

class PlayAlbumDlgTest : public ::testing::Test {
protected:
    PlayAlbumDlgTest() : document_(environment_.DocumentsFolder() / "untitled"), page_(&host_) {
        AppState::Reset();
        SetShowDocument(&document_);
        SetMainWindowServices(&window_);
        // The page under test also serves as the window's player.
        window_.player = &page_;
        host_.resize(900, 700);
        page_.Create(&host_);
        page_.setGeometry(0, 0, 900, 700);
        show_ = (environment_.DocumentsFolder() / "show.qvm").string();
        std::ofstream(show_) << "show";
        document_.Load(show_);
        // The movie is placed in the document after Load and before SetPlayMode. SetPlayMode
        // extracts nothing yet: the first test finds exactly one extraction after OnActivate.
        document_.movie = RedMovie();
        page_.SetPlayMode(show_);
    }
    ~PlayAlbumDlgTest() override {
        // These globals point to fakes that end with the test or the fixture, so they are cleared
        // before the members are destroyed.
        SetOnlineServices(nullptr);
        SetMainWindowServices(nullptr);
        SetShowDocument(nullptr);
    }

    // The extracted movie files the page asked for.
    std::vector<std::string> ExtractedFiles() const {
        std::vector<std::string> files;
        for (const std::string& call : document_.calls) {
            // Searching backwards from position 0 matches a prefix and nothing later in the text.
            // The prefix with its blank is 13 characters long, so "ExtractMovie a.swf" yields
            // "a.swf".
            if (call.rfind("ExtractMovie ", 0) == 0) {
                files.push_back(call.substr(13));
            }
        }
        return files;
    }

    // The first frame of what the player holds is red.
    bool ShowsRed() {
        // This moves the player to frame 0, so the check changes the playback position and is no
        // pure query. The pixel (50, 37) is the centre of the 100 by 75 snapshot.
        page_.GetFlash()->GotoFrame(0);
        const QImage picture = page_.GetFlash()->Snapshot(100, 75);
        return picture.pixelColor(50, 37) == QColor(255, 0, 0);
    }

    test::TestEnvironment environment_;
    test::FakeShowDocument document_;
    test::RecordingMainWindowServices window_;
    QWidget host_;
    CPlayAlbumDlg page_;
    std::string show_;
};

TEST_F(PlayAlbumDlgTest, ActivationEmptiesTheTemplateAndPlaysTheShowFromItsFile) {
    page_.OnActivate();
    ASSERT_EQ(ExtractedFiles().size(), 1u);
    // The extracted file is temporary: it is gone by the time OnActivate returns, while the player
    // still shows red from what it has loaded.
    EXPECT_FALSE(std::filesystem::exists(ExtractedFiles()[0]));
    EXPECT_EQ(page_.GetFlash()->GetVariable(QStringLiteral("_root.movie")), QStringLiteral("2"));
    // The call is looked up anywhere in the log, so its position relative to the extraction is
    // left open.
    EXPECT_NE(std::find(document_.calls.begin(), document_.calls.end(), "ResetTemplate"),
              document_.calls.end());
    EXPECT_NE(std::find(document_.calls.begin(), document_.calls.end(), "LoadServerConfig"),
              document_.calls.end());
    EXPECT_TRUE(ShowsRed());
}

// A show saved while its movie build was cancelled holds no movie: it is built (saved)
// before it plays. Unsaved changes are never saved behind the user's back.
TEST_F(PlayAlbumDlgTest, AShowSavedWithoutItsMovieIsBuiltBeforeItPlays) {
    document_.needsExport = true;
    page_.OnActivate();
    EXPECT_TRUE(page_.IsBusyWorkRunning()) << "the movie is built on the page's worker";
    // The save happens in the page's busy work, so the counter and the picture may be checked only
    // after this wait.
    ASSERT_TRUE(test::WaitForBusyWork(page_));
    EXPECT_EQ(document_.saves, 1);
    EXPECT_FALSE(document_.needsExport);
    EXPECT_TRUE(ShowsRed());
    // The build has cleared needsExport, so it is set again. With modified set as well, the count
    // has to stay at 1.
    document_.needsExport = true;
    document_.modified = true;
    page_.OnActivate();
    EXPECT_EQ(document_.saves, 1);
}

TEST_F(PlayAlbumDlgTest, StopPlaysTheEmptyMovie) {
    page_.OnActivate();
    // Without this check the test could pass for the wrong reason: a show that never loaded would
    // not be red after the stop either.
    ASSERT_TRUE(ShowsRed());
    page_.OnStop();
    EXPECT_FALSE(ShowsRed());
}

TEST_F(PlayAlbumDlgTest, AShowWithoutAMovieIsReportedAndThePlayerBlanked) {
    page_.OnActivate();
    ASSERT_TRUE(ShowsRed());
    // The red movie is already in the player at this point, so the test also shows that a failed
    // load does not leave the old picture standing.
    document_.movie.clear();
    page_.LoadMovie();
    EXPECT_EQ(environment_.Prompts().Texts(), std::vector<std::string>{kPlayAlbumDamaged});
    EXPECT_FALSE(ShowsRed());
}

TEST_F(PlayAlbumDlgTest, LeavingReloadsTheShowAndGoesBack) {
    const struct {
        int32_t backPage;
        std::string shown;
    } cases[] = {{0, "ShowPage 0 activate"}, {13, "ShowPage 13"}};
    for (const auto& test : cases) {
        page_.SetBackPage(test.backPage);
        // Clearing the log after SetBackPage leaves exactly the calls that OnBack causes for the
        // comparison below.
        document_.calls.clear();
        page_.OnBack();
        EXPECT_EQ(window_.calls.back(), test.shown);
        EXPECT_EQ(document_.calls, std::vector<std::string>({"Reload", "Load " + show_}));
    }
}

TEST_F(PlayAlbumDlgTest, EditMarksTheEditingPagesStaleAndCollectsPhotos) {
    page_.OnEdit();
    EXPECT_TRUE(AppState::IsTemplateListStale());
    EXPECT_TRUE(AppState::IsCollectPageStale());
    EXPECT_TRUE(AppState::IsDecoratePageStale());
    EXPECT_TRUE(AppState::IsTransitionEditorStale());
    EXPECT_TRUE(AppState::IsEnhancePageStale());
    EXPECT_EQ(window_.calls.back(), "ShowPage 9 activate");
}

// The CD page as far as the player sees it: the mode it is given.
class PlayerDiscPage final : public CPageDialog, public test::RecordingPageServices {
public:
    PlayerDiscPage() : CPageDialog(kDialogBuiltInCode, nullptr) {}
    // The flag is logged as a word, so a wrong mode shows up readably in a failing comparison. The
    // calls list comes from RecordingPageServices.
    void SetVideoMode(bool video) override { calls.push_back(video ? "SetVideoMode video" : "SetVideoMode data"); }
};

TEST_F(PlayAlbumDlgTest, MakeInteractiveCdLeadsToTheCdPageForADataDisc) {
    PlayerDiscPage disc;
    // The window hands out pages from this map, so the disc page is entered before the command
    // that looks for it.
    window_.pages[kBurnToCDPage] = &disc;
    page_.OnCommand(1465, BN_CLICKED);
    EXPECT_EQ(disc.calls, std::vector<std::string>{"SetVideoMode data"});
    EXPECT_TRUE(AppState::IsBurnPageFlag());
    EXPECT_EQ(window_.calls.back(), "ShowPage 8 activate");
}

TEST_F(PlayAlbumDlgTest, TheShowsButtonsAppearOnlyInPlayModeAndMakeExeAlways) {
    // Wallpaper, upload, web files, edit, email, screen saver, print, CD, VCD.
    const int32_t playModeButtons[] = {1594, kUploadOnlineButton, 1588, 1436, kEmailButton,
                                       1378, 1394, 1465, 1466};
    constexpr int32_t kMakeExeButton = 1937;
    test::ScriptedOnlineServices online;
    // The upload button also depends on the online services. They are installed here so that it
    // can be checked together with the other play mode buttons.
    SetOnlineServices(&online);
    // Qt reports a child as visible only while its ancestors are shown, so the checks below would
    // fail with a hidden host.
    host_.show();
    page_.UpdateControls();
    for (int32_t id : playModeButtons) {
        EXPECT_TRUE(page_.GetDlgItem(id)->isVisible()) << id;
    }
    EXPECT_TRUE(page_.GetDlgItem(kMakeExeButton)->isVisible());

    page_.SetPreviewMode("", "Template");
    page_.UpdateControls();
    for (int32_t id : playModeButtons) {
        EXPECT_FALSE(page_.GetDlgItem(id)->isVisible()) << id;
    }
    EXPECT_TRUE(page_.GetDlgItem(kMakeExeButton)->isVisible());
}

TEST_F(PlayAlbumDlgTest, UploadOnlineIsOfferedWithTheOnlineServicesAndRunsTheirDialog) {
    host_.show();
    page_.UpdateControls();
    // The page is in play mode here, so the missing services alone keep the button hidden.
    EXPECT_FALSE(page_.GetDlgItem(kUploadOnlineButton)->isVisible());
    test::ScriptedOnlineServices online;
    SetOnlineServices(&online);
    page_.UpdateControls();
    ASSERT_TRUE(page_.GetDlgItem(kUploadOnlineButton)->isVisible());
    page_.OnActivate();
    // The activation has logged calls of its own. Clearing them makes the first and last entries
    // below belong to the upload.
    document_.calls.clear();
    QTest::mouseClick(page_.GetDlgItem(kUploadOnlineButton), Qt::LeftButton);
    EXPECT_EQ(online.uploadDialogsRun, 1);
    EXPECT_FALSE(ShowsRed()) << "the movie stopped";
    ASSERT_FALSE(document_.calls.empty());
    EXPECT_EQ(document_.calls.front(), "Reload") << "the show is loaded for the export";
    EXPECT_EQ(document_.calls.back(), "ResetTemplate") << "and emptied again for the player";
    EXPECT_TRUE(environment_.Prompts().Texts().empty()) << "no other export follows the dialog";
}

TEST_F(PlayAlbumDlgTest, MakeHtmlFilesOpensTheWebExportWithTheTitlesFileName) {
    AppProfile().SetInt("CompressShow", "Tips", 0);
    QuintaloeDoc show;
    show.SetTitle("Summer at the lake!");
    SetEditedShow(&show);
    std::string name;
    std::string folder;
    // The hook has to be in place before the command, which blocks in the dialog. The cast to a
    // reference throws if a different window opens, and Escape ends the dialog so that the command
    // can return.
    test::WhenModalOpens([&name, &folder](QWidget& modal) {
        auto& dialog = dynamic_cast<CMakeHtmlDlg&>(modal);
        name = dialog.GetFileName();
        folder = dialog.GetTargetFolder();
        test::PressKey(dialog, Qt::Key_Escape);
    });
    document_.calls.clear();
    page_.OnCommand(1588, BN_CLICKED);
    // The edited show is a local object, so the global pointer to it is cleared before it goes out
    // of scope.
    SetEditedShow(nullptr);
    // Each blank and the exclamation mark become one underscore, so "Summer at the lake!" gives
    // "Summer_at_the_lake_" before the extension.
    EXPECT_EQ(name, "Summer_at_the_lake_.html");
    EXPECT_EQ(folder, DocumentsFolder()) << "no folder stored yet";
    ASSERT_FALSE(document_.calls.empty());
    EXPECT_EQ(document_.calls.front(), "Reload") << "the show is loaded for the export";
    EXPECT_EQ(document_.calls.back(), "ResetTemplate") << "and emptied again for the player";
}

TEST_F(PlayAlbumDlgTest, PlayFullSizeOpensThePlayerAndRestoresTheWindow) {
    page_.OnActivate();
    bool opened = false;
    test::WhenModalOpens([&opened](QWidget& modal) {
        auto* player = dynamic_cast<CFullScreenPlayerDlg*>(&modal);
        opened = player != nullptr;
        if (player != nullptr) {
            // Ending the dialog lets OnPlayFullSize return. The flag is recorded outside the hook
            // because the test goes on only after that.
            player->EndDialog(1);
        }
    });
    page_.OnPlayFullSize();
    EXPECT_TRUE(opened);
    EXPECT_EQ(window_.calls, std::vector<std::string>({"SaveWindowRect", "RestoreWindowRect"}));
    // The first extraction belongs to the activation and the second to the full size player. The
    // second file is deleted again as well.
    ASSERT_EQ(ExtractedFiles().size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(ExtractedFiles()[1]));
    EXPECT_TRUE(environment_.Prompts().Texts().empty());
}

TEST_F(PlayAlbumDlgTest, PlayFullSizeOfAShowWithoutAMovieIsReported) {
    document_.movie.clear();
    page_.OnPlayFullSize();
    EXPECT_EQ(environment_.Prompts().Texts(), std::vector<std::string>{kPlayAlbumDamaged});
    // The restore follows the save on the failing road too, so the window gets its rectangle back
    // when nothing could be played.
    EXPECT_EQ(window_.calls, std::vector<std::string>({"SaveWindowRect", "RestoreWindowRect"}));
}

// While the sign-in runs the page's buttons wait, but its Cancel does not, and the window
// can still be closed (the close cancels the sign-in).
TEST_F(PlayAlbumDlgTest, TheEmailSignInRunsAsOnlineWorkUntilItEnds) {
    // The result is what the sign-in reports at its end: 0 fails and shows the service's error
    // text, 2 succeeds and leads to page 7, and 3 ends without a prompt or a page change.
    const struct {
        int32_t result;
        std::vector<std::string> prompts;
        std::string lastCall;
    } cases[] = {
        {0, {"Wrong password"}, ""},
        {2, {}, "ShowPage 7 activate"},
        {3, {}, ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.result);
        test::ScriptedOnlineServices online;
        // The script is read one entry per timer tick, and OnSendByEmail itself takes none. The
        // leading 1 means still running, so the first tick changes nothing and the second one
        // delivers the result.
        online.signInResults = {1, test.result};
        online.errorText = "Wrong password";
        SetOnlineServices(&online);
        window_.calls.clear();
        // Prompt texts pile up over the cases, so the current count is kept and only the texts
        // after it are compared.
        const size_t before = environment_.Prompts().Texts().size();
        page_.OnSendByEmail();
        EXPECT_TRUE(AppState::IsOnlineWorkRunning());
        page_.OnTimer(CPlayAlbumDlg::kSignInTimerId);
        EXPECT_TRUE(AppState::IsReady()) << "the window can be closed";
        EXPECT_FALSE(page_.GetDlgItem(1189)->isEnabled());
        EXPECT_TRUE(page_.GetDlgItem(kBusyCancelButtonId)->isEnabled());
        EXPECT_FALSE(page_.GetDlgItem(kBusyCancelButtonId)->isHidden());
        page_.OnTimer(CPlayAlbumDlg::kSignInTimerId);
        EXPECT_FALSE(AppState::IsOnlineWorkRunning());
        const std::vector<std::string> texts = environment_.Prompts().Texts();
        EXPECT_EQ(std::vector<std::string>(texts.begin() + static_cast<long>(before), texts.end()),
                  test.prompts);
        // An empty log stands for staying on the page, and this also avoids calling back() on an
        // empty vector.
        EXPECT_EQ(window_.calls.empty() ? "" : window_.calls.back(), test.lastCall);
        EXPECT_TRUE(page_.GetDlgItem(1189)->isEnabled());
        EXPECT_TRUE(page_.GetDlgItem(kBusyCancelButtonId)->isHidden());
        SetOnlineServices(nullptr);
    }
}

// The sign-in of a server that never answers ends at the user's word: the page's Cancel,
// or the window's close.
TEST_F(PlayAlbumDlgTest, CancelOrTheWindowsCloseEndsTheEmailSignInAtOnce) {
    test::ScriptedOnlineServices online;
    SetOnlineServices(&online);
    for (const bool byClose : {false, true}) {
        SCOPED_TRACE(byClose ? "close" : "cancel");
        // Three answers of "still running" face a single tick per pass, so the sign-in cannot end
        // by itself. The list is filled anew because each pass starts another sign-in.
        online.signInResults = {1, 1, 1};
        page_.OnSendByEmail();
        page_.OnTimer(CPlayAlbumDlg::kSignInTimerId);
        ASSERT_TRUE(AppState::IsOnlineWorkRunning());
        if (byClose) {
            AppState::CancelOnlineWork();
        } else {
            page_.OnCommand(kBusyCancelButtonId, BN_CLICKED);
        }
        EXPECT_FALSE(AppState::IsOnlineWorkRunning());
        // The timer has to be gone, or a late tick would go on asking about a sign-in that was
        // cancelled.
        EXPECT_FALSE(page_.HasTimer(CPlayAlbumDlg::kSignInTimerId));
        EXPECT_TRUE(page_.GetDlgItem(1189)->isEnabled());
        EXPECT_TRUE(page_.GetDlgItem(kBusyCancelButtonId)->isHidden());
    }
    SetOnlineServices(nullptr);
}

TEST_F(PlayAlbumDlgTest, ASignInHandsTheAccountToTheECardPageBeforeShowingIt) {
    test::ScriptedOnlineServices online;
    // A single 2 lets the first tick finish the sign-in, with no waiting in between.
    online.signInResults = {2};
    SetOnlineServices(&online);
    test::RecordingECardPage ecard;
    window_.ecardPage = &ecard;
    window_.calls.clear();
    page_.OnSendByEmail();
    // Starting the sign-in hands over nothing yet; the account values arrive with the successful
    // tick.
    EXPECT_TRUE(ecard.calls.empty());
    page_.OnTimer(CPlayAlbumDlg::kSignInTimerId);
    EXPECT_EQ(ecard.calls, (std::vector<std::string>{"unlimited 0", "credits 3"}));
    EXPECT_EQ(window_.calls.back(), "ShowPage 7 activate");
    // The e-card page is a local object while window_ belongs to the fixture and lives longer, so
    // the pointer is taken back here.
    window_.ecardPage = nullptr;
    SetOnlineServices(nullptr);
}

TEST_F(PlayAlbumDlgTest, TheBusyPictureBlinksWithAPeriodOfSixUpdates) {
    test::ScriptedOnlineServices online;
    SetOnlineServices(&online);
    host_.show();
    page_.OnSendByEmail();
    std::vector<bool> shown;
    // Eighteen updates cover three periods. No timer tick is sent meanwhile, so the sign-in stays
    // open throughout.
    for (int update = 0; update < 18; ++update) {
        page_.UpdateControls();
        shown.push_back(page_.GetDlgItem(kBusyPicture)->isVisible());
    }
    // The start runs from 0 to 11, which keeps update + 6 within the 18 entries. Any six updates
    // in a row must hold three visible ones, whatever the phase in which the blinking begins.
    for (size_t update = 0; update + 6 < shown.size(); ++update) {
        EXPECT_EQ(shown[update], shown[update + 6]) << update;
        EXPECT_EQ(std::count(shown.begin() + update, shown.begin() + update + 6, true), 3);
    }
}

}  // namespace
}  // namespace tarveny
