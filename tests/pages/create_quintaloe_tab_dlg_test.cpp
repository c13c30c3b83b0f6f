#include "pages/create_quintaloe_tab_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/files/file_bytes.h"
#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "core/music_bundle/music_bundle.h"
#include "core/music_bundle/music_descriptor.h"
#include "core/sound/mp3_frames.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/file_audio_backend.h"
#include "platform/profile.h"
#include "tests/editing/editing_page_fixture.h"
#include "tests/editing/fake_download_services.h"
#include "tests/support/event_wait.h"
#include "tests/support/scoped_file_size_limit.h"
#include "tests/support/ui_screenshots.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"

namespace tarveny {
namespace {

const std::string kCannotRead =
    "The MP3 file cannot be read properly! Some MP3 settings is not supported by "
    "Tarveny.Convert it into standard setting for example 192kbps 44.1KH and try again.";
const std::string kConnection =
    "Failed to download music file.\nPlease check that your internet connection is working.";

// An MP3 whose frames all say "free format": a decoder finds its stream, but no frame
// has a length of its own, so it holds no frame to take.
std::vector<uint8_t> FreeFormatMp3() {
    std::vector<uint8_t> mp3 = test::ToneMp3(44100, 2, 0.5);
    // The frames are split once, before the first byte changes, so the offsets stay good although
    // the altered headers could no longer be walked.
    for (const Mp3Frame& frame : SplitMp3Frames(mp3)) {
        // The upper four bits of an MPEG header's third byte are the bitrate index, and index 0
        // means free format. The mask clears just those bits: 0x92 becomes 0x02, which keeps the
        // sampling rate and padding.
        mp3[frame.offset + 2] &= 0x0F;
    }
    return mp3;
}

// The page on a new show, playing through the file audio device; the music menu and the
// file dialog are answered by the test.
class CreateQuintaloeTabDlgTest : public test::EditingPageTest {
protected:
    CreateQuintaloeTabDlgTest()
        : backend_(std::make_shared<FileAudioBackend>(
              (environment_.Root() / "played.raw").string(), "")) {
        // The backend is installed before the page exists, and the menu runner is set before any
        // command can open a menu, so nothing plays on a real device or waits for a user.
        SetDefaultAudioBackend(backend_);
        page_ = std::make_unique<CCreateQuintaloeTabDlg>(nullptr);
        page_->SetMenuRunner([this](QMenu& menu, QPoint) {
            // The pointers are kept to be counted, not followed, as a menu may be gone once the
            // runner has returned.
            menus.push_back(&menu);
            return menuAnswer;
        });
        page_->EnsureInitialized();
        page_->OnActivate();
    }
    ~CreateQuintaloeTabDlgTest() override {
        // The page goes first, while the audio backend it may be playing through is still
        // installed.
        page_.reset();
        SetOnlineServices(nullptr);
        SetDefaultAudioBackend(nullptr);
    }

    QLineEdit& Edit(int32_t id) { return dynamic_cast<QLineEdit&>(*page_->GetDlgItem(id)); }
    // The file taken as music on the page's worker; true when it was.
    bool TakeMusic(const std::string& path) {
        bool taken = false;
        // The callback writes to a local by reference, so the wait below has to finish before this
        // method returns. If the callback reports failure or does not run, the result stays false.
        page_->SetMusicFile(path, [&taken](bool result) { taken = result; });
        EXPECT_TRUE(test::WaitForBusyWork(*page_));
        return taken;
    }
    // The button, and the save it may start on the page's worker.
    void Press(int32_t id) {
        page_->OnCommand(id, BN_CLICKED);
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on to its own checks.
        ASSERT_TRUE(test::WaitForBusyWork(*page_));
    }
    std::string Mp3(const std::string& name, int rate, double seconds) const {
        return test::WriteToneMp3((environment_.Root() / name).string(), rate, 2, seconds);
    }
    // Delivers the download timer until it stops.
    // The download's ticks, then the song taken on the page's worker.
    void RunDownload() {
        // Ten ticks are the ceiling, so a download whose timer does not stop ends in a failed
        // check and not in an endless loop.
        for (int tick = 0; tick < 10 && page_->HasTimer(18); ++tick) {
            page_->DeliverTimer(18);
        }
        ASSERT_TRUE(test::WaitForBusyWork(*page_));
    }

    std::shared_ptr<FileAudioBackend> backend_;
    std::unique_ptr<CCreateQuintaloeTabDlg> page_;
    std::vector<QMenu*> menus;
    int32_t menuAnswer = 0;
};

TEST_F(CreateQuintaloeTabDlgTest, TextsAndSecondsGoToTheShowOnlyWithinTheirLimits) {
    Edit(CCreateQuintaloeTabDlg::kTitleId).setText("My holiday");
    Edit(CCreateQuintaloeTabDlg::kStarringId).setText(QString(250, 'x'));
    page_->Apply();
    EXPECT_EQ(document_->GetTitle(), "My holiday");
    EXPECT_EQ(document_->GetStarring().size(), 200u);
    document_->SetAutoAdvance(1);
    // Auto advance was set on the document directly, so the page is brought in line with it before
    // the seconds are typed.
    page_->UpdateControls();
    const struct {
        const char* typed;
        int32_t stored;
    } cases[] = {{"0", 1}, {"7", 7}, {"1000", 100}, {"999", 999}};
    for (const auto& test : cases) {
        Edit(CCreateQuintaloeTabDlg::kSecondsId).setText(test.typed);
        page_->Apply();
        EXPECT_EQ(document_->GetSecondsPerPhoto(), test.stored) << test.typed;
    }
}

// Beside the title the page says how long a title can be: the show's opening keeps its
// first 100 bytes and draws a long title smaller.
TEST_F(CreateQuintaloeTabDlgTest, ThePageSaysHowLongATitleCanBe) {
    const QWidget* hint = page_->GetDlgItem(1352);
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisibleTo(page_.get()));
    EXPECT_EQ(page_->GetDlgItemText(1352), "Up to 100 letters; long titles are drawn smaller");
    const QRect title = page_->GetDlgItem(CCreateQuintaloeTabDlg::kTitleId)->geometry();
    EXPECT_GT(hint->geometry().left(), title.right()) << "beside the title";
    // The strip is one pixel wide, at the hint's own left edge, and as tall as the title. It meets
    // the hint only if the two share some height, which together with the check above means side
    // by side.
    EXPECT_TRUE(hint->geometry().intersects(QRect(hint->x(), title.top(), 1, title.height())));
}

// The preview's watch refreshes the page from the show; what the user types reaches the
// show at once (so closing the window right after asks to save it) and is never
// overwritten, nor is the caret moved.
TEST_F(CreateQuintaloeTabDlgTest, TypedTextsReachTheShowAtOnceAndSurviveTheRefreshes) {
    const struct {
        int32_t id;
        const std::string& (QuintaloeDoc::*stored)() const;
    } fields[] = {{CCreateQuintaloeTabDlg::kTitleId, &QuintaloeDoc::GetTitle},
                  {CCreateQuintaloeTabDlg::kDirectedById, &QuintaloeDoc::GetDirectedBy},
                  {CCreateQuintaloeTabDlg::kStarringId, &QuintaloeDoc::GetStarring}};
    const std::string song = Mp3("tick.mp3", 44100, 0.5);
    for (const auto& field : fields) {
        SCOPED_TRACE(field.id);
        // Taking a song starts the preview, and with it timer 20, whose refresh is what could
        // overwrite the text. It is done again for each field so that the watch is running each
        // time.
        ASSERT_TRUE(TakeMusic(song));
        ASSERT_TRUE(page_->HasTimer(20));
        QLineEdit& edit = Edit(field.id);
        edit.selectAll();
        QTest::keyClicks(&edit, "Summer");
        EXPECT_EQ(((*document_).*field.stored)(), "Summer");
        // With the caret after "Sum", the X typed after the refresh gives "SumXmer". A refresh
        // that set the text again would move the caret to the end and give "SummerX".
        edit.setCursorPosition(3);
        page_->DeliverTimer(20);
        QTest::keyClicks(&edit, "X");
        EXPECT_EQ(edit.text().toStdString(), "SumXmer");
        EXPECT_EQ(((*document_).*field.stored)(), "SumXmer");
        EXPECT_TRUE(document_->IsModified());
    }
}

TEST_F(CreateQuintaloeTabDlgTest, AnEmptyTitleRefusesCreate) {
    Edit(CCreateQuintaloeTabDlg::kTitleId).setText("");
    page_->OnCreate();
    EXPECT_EQ(Prompts(), std::vector<std::string>{"Please supply title for this show first!"});
    EXPECT_TRUE(document_->IsModified());
    // No call recorded by the window means the page did not move on to another one.
    EXPECT_TRUE(window_.calls.empty());
}

TEST_F(CreateQuintaloeTabDlgTest, MusicFilesAreTakenOrReportedByTheirResult) {
    // This file exists but holds no MP3 stream, whereas empty.mp3 has a stream without a usable
    // frame, so the two reach different messages.
    std::ofstream(environment_.Root() / "notes.txt") << std::string(4000, 'x');
    test::WriteTestFile(environment_.Root() / "empty.mp3", FreeFormatMp3());
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {(environment_.Root() / "gone.mp3").string(), "Cannot find the MP3 file!"},
        {(environment_.Root() / "empty.mp3").string(), "MP3 file contain no music data!"},
        {(environment_.Root() / "notes.txt").string(), kCannotRead},
        {Mp3("cd.mp3", 44100, 0.5), ""},
        {Mp3("low.mp3", 32000, 0.5), ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.path);
        const size_t before = Prompts().size();
        // Cleared for each case, so that a source of 1 can only come from this file and a refused
        // file is seen to leave the 0 alone.
        document_->SetMusicSource(0);
        const bool taken = TakeMusic(test.path);
        EXPECT_EQ(taken, test.message.empty());
        if (taken) {
            EXPECT_EQ(document_->GetMusicSource(), 1);
            // Two files are accepted in turn and each is expected in Path1, so the latest song
            // goes to the front of the recent list.
            EXPECT_EQ(AppProfile().GetString("LRUMusic", "Path1"), test.path);
            EXPECT_EQ(Prompts().size(), before);
        } else {
            EXPECT_EQ(document_->GetMusicSource(), 0);
            ASSERT_EQ(Prompts().size(), before + 1);
            EXPECT_EQ(Prompts().back(), test.message);
        }
    }
}

TEST_F(CreateQuintaloeTabDlgTest, AFullDiscKeepsTheEarlierFileWholeAndALaterSaveWorks) {
    Press(CCreateQuintaloeTabDlg::kSaveId);
    ASSERT_FALSE(document_->IsModified());
    const std::string show = document_->GetFilePath();
    const auto before = ReadFileBytes(show);
    ASSERT_TRUE(before.has_value());
    Edit(CCreateQuintaloeTabDlg::kStarringId).setText("Grandma and me");
    page_->Apply();
    {
        // Half the earlier size is too little for the show, so the write fails partway. Writing
        // straight over the old file would leave it cut short; the byte comparison below demands
        // that it stays whole. The limit ends with this block, which lets the next save succeed.
        test::ScopedFileSizeLimit limit(before->size() / 2);
        Press(CCreateQuintaloeTabDlg::kSaveId);
    }
    EXPECT_EQ(Prompts(), std::vector<std::string>{"Failed to save the show to disk!"});
    EXPECT_TRUE(document_->IsModified());
    EXPECT_EQ(ReadFileBytes(show), before);
    Press(CCreateQuintaloeTabDlg::kSaveId);
    EXPECT_FALSE(document_->IsModified());
    // Loading into a fresh document proves that the text is on disk and not merely in memory.
    QuintaloeDoc reread;
    ASSERT_TRUE(reread.Load(show));
    EXPECT_EQ(reread.GetStarring(), "Grandma and me");
}

// The file device plays without pacing, so the song may end before the page looks; the
// page notices on its next update and shows "Play" again.
TEST_F(CreateQuintaloeTabDlgTest, ThePreviewPlaysAndEndsByItself) {
    QWidget& play = *page_->GetDlgItem(CCreateQuintaloeTabDlg::kPlayMusicId);
    ASSERT_TRUE(TakeMusic(Mp3("second.mp3", 44100, 1.0)));
    QElapsedTimer clock;
    clock.start();
    // Events are processed so that the playback can report its end, and UpdateControls is what
    // makes the page notice it. The ten-second ceiling keeps a preview that does not end from
    // hanging the test.
    while (page_->IsPreviewPlaying() && clock.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        page_->UpdateControls();
    }
    EXPECT_FALSE(page_->IsPreviewPlaying());
    EXPECT_EQ(play.toolTip().toStdString(), "Play");
    // One second of 44100 Hz stereo in 16-bit samples would be 176,400 bytes, so passing 100,000
    // shows that much of the song was really played, with room for decoder differences.
    EXPECT_GT(std::filesystem::file_size(backend_->PlaybackPath()), 100000u);
    // Started again so that leaving the page by button 1429 has a preview to stop; the temporary
    // play.mp3 must then be gone as well.
    page_->OnCommand(CCreateQuintaloeTabDlg::kPlayMusicId, BN_CLICKED);
    page_->OnCommand(1429, BN_CLICKED);
    EXPECT_FALSE(page_->IsPreviewPlaying());
    EXPECT_EQ(play.toolTip().toStdString(), "Play");
    EXPECT_FALSE(std::filesystem::exists(JoinPath(GetScratchFolder(), "play.mp3")));
    EXPECT_EQ(window_.calls.back(), "ShowPage 3 activate");
}

TEST_F(CreateQuintaloeTabDlgTest, TheMenuChoosesACategorySongAndTheTemplatesMusic) {
    MusicBundle song{"Waves", "Band", "Calm", MusicLayout::Marker, 1,
                     test::ToneMp3(44100, 2, 0.3)};
    const std::string calm = JoinPath(GetMusicFolder(), "Calm");
    std::filesystem::create_directories(calm);
    ASSERT_TRUE(song.Save(calm + "/A_Waves.ac3"));
    // Both files hold the same song, so only the path in the document tells which one was picked.
    ASSERT_TRUE(song.Save(calm + "/B_Sea.ac3"));
    // This comes to 5130 and selects B_Sea.ac3. Asking for the second song shows that the answer
    // is really looked up, and that the first of the category is not simply taken.
    menuAnswer = 5 * 1024 + 2 * 4 + 2;
    page_->OnCommand(CCreateQuintaloeTabDlg::kMusicLabelId, STN_CLICKED);
    ASSERT_TRUE(test::WaitForBusyWork(*page_));
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(document_->GetMusicSource(), 1);
    EXPECT_EQ(document_->GetMusicFileName(), calm + "/B_Sea.ac3");
    EXPECT_EQ(page_->GetDlgItemText(CCreateQuintaloeTabDlg::kMusicNameId).empty(), false);
    menuAnswer = CMusicMainMenu::kTemplateMusicId;
    page_->OnChooseMusic();
    ASSERT_TRUE(test::WaitForBusyWork(*page_));
    EXPECT_EQ(document_->GetMusicSource(), 0);
}

// Coloured pixels (the song icon's; the menu itself is grey and black) in the icon column
// of a menu row.
int IconPixels(const QImage& menu, const QRect& row) {
    int count = 0;
    for (int y = row.top(); y <= row.bottom(); ++y) {
        for (int x = row.left(); x < row.left() + 28; ++x) {
            const uint32_t colour = test::ColorAt(menu, {x, y});
            // The order of the channels does not matter, because only the gap between the largest
            // and the smallest counts.
            const int channels[] = {static_cast<int>(colour & 0xFF), static_cast<int>(colour >> 8 & 0xFF),
                                    static_cast<int>(colour >> 16 & 0xFF)};
            const auto [least, most] = std::minmax_element(std::begin(channels), std::end(channels));
            // Grey has equal channels and a gap near 0, so 90, 100, 95 gives 10 and is passed
            // over, while 200, 120, 40 gives 160 and is counted. The margin of 60 also drops
            // slightly tinted edges of drawn text.
            count += *most - *least > 60 ? 1 : 0;
        }
    }
    return count;
}

TEST_F(CreateQuintaloeTabDlgTest, ShowsTheTextsMusicAndTheMusicMenu) {
    const std::string calm = JoinPath(GetMusicFolder(), "Calm");
    MusicBundle song{"Waves", "Band", "Calm", MusicLayout::Marker, 1,
                     test::ToneMp3(44100, 2, 0.3)};
    std::filesystem::create_directories(calm);
    ASSERT_TRUE(song.Save(calm + "/Morning_Waves.ac3"));
    // A recent song has to be stored before the menu is built, since it accounts for the "Recently
    // used MP3" row expected at index 3.
    AppProfile().SetString("LRUMusic", "Path1", Mp3("Own song.mp3", 44100, 0.3));
    document_->SetTitle("My holiday");
    document_->SetAutoAdvance(1);
    QWidget host;
    host.resize(900, 620);
    // A separate page inside a visible host is used so that the layout can be drawn at a known
    // size. The document is filled in beforehand, so the page must pick up its title when it is
    // activated.
    CCreateQuintaloeTabDlg page(&host);
    page.Create(&host);
    page.setGeometry(0, 0, 900, 620);
    page.Layout(0, 0, 900, 620);
    page.OnActivate();
    test::ShowAndGrab(host, "create-show-page-sample");
    EXPECT_TRUE(page.GetDlgItem(CCreateQuintaloeTabDlg::kSecondsId)->isVisible());
    EXPECT_EQ(page.GetDlgItemText(CCreateQuintaloeTabDlg::kTitleId), "My holiday");
    EXPECT_EQ(page.GetDlgItemText(CCreateQuintaloeTabDlg::kMusicNameId), "Original template music");

    CMusicMainMenu music;
    music.Build(AppProfile(), GetMusicFolder(), false);
    QMenu menu;
    music.BuildPopup(menu);
    const QImage picture = test::ShowAndGrab(menu, "music-menu-sample");
    EXPECT_EQ(menu.actions().size(), 6);
    EXPECT_EQ(menu.actions()[3]->text().toStdString(), "Recently used MP3");
    EXPECT_TRUE(menu.actions()[4]->isSeparator());
    ASSERT_FALSE(picture.isNull());
    // The song icon is drawn before each category; the plain commands have none.
    for (const int row : {3, 5}) {
        EXPECT_GT(IconPixels(picture, menu.actionGeometry(menu.actions()[row])), 10) << row;
    }
    EXPECT_EQ(IconPixels(picture, menu.actionGeometry(menu.actions()[0])), 0);
}

TEST_F(CreateQuintaloeTabDlgTest, AnOwnMp3StartsInTheLastFolderAndRemembersItsFolder) {
    const std::string own = Mp3("Own song.mp3", 44100, 0.3);
    AppProfile().SetString("MP3Music", "Path", "/music/last");
    std::vector<std::string> folders;
    page_->SetMp3Browser([&](QWidget*, const std::string& folder) {
        folders.push_back(folder);
        // The first call returns an empty path, as when the user cancels, and the second returns
        // the song.
        return folders.size() == 1 ? std::string() : own;
    });
    menuAnswer = CMusicMainMenu::kOwnMp3Id;
    page_->OnChooseMusic();
    // A cancelled choice changes neither the remembered folder nor the music, so the second browse
    // starts in /music/last again. Only a chosen file moves the setting to its own folder.
    EXPECT_EQ(AppProfile().GetString("MP3Music", "Path"), "/music/last");
    EXPECT_EQ(document_->GetMusicSource(), 0);
    page_->OnChooseMusic();
    ASSERT_TRUE(test::WaitForBusyWork(*page_));
    EXPECT_EQ(folders, (std::vector<std::string>{"/music/last", "/music/last"}));
    EXPECT_EQ(AppProfile().GetString("MP3Music", "Path"), environment_.Root().string());
    EXPECT_EQ(document_->GetMusicFileName(), own);
    EXPECT_EQ(page_->GetDlgItemText(CCreateQuintaloeTabDlg::kMusicNameId), "Own song");
}

// A song known only by its descriptor, fetched with fake online services.
class MusicDownloadTest : public CreateQuintaloeTabDlgTest {
protected:
    MusicDownloadTest() {
        SetOnlineServices(&services_);
        folder_ = JoinPath(GetMusicFolder(), "Easy Listening");
        std::filesystem::create_directories(folder_);
        MusicDescriptor descriptor{"Sea", "Sea", "Band", "Easy Listening", 5000};
        // EXPECT is used because a Google Test ASSERT returns from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(descriptor.Save(folder_ + "/Sea.tp3"));
        MusicBundle song{"Sea", "Band", "Easy Listening", MusicLayout::Marker, 1,
                         test::ToneMp3(44100, 2, 0.3)};
        const std::string made = (environment_.Root() / "made.ac3").string();
        EXPECT_TRUE(song.Save(made));
        const auto bytes = ReadFileBytes(made);
        // The fake serves the bytes of a genuinely saved bundle, so what arrives can be opened as
        // a song like any other file.
        services_.payload.assign(bytes->begin(), bytes->end());
        // This comes to 5125 and selects Sea, the only song in the music folder.
        menuAnswer = 5 * 1024 + 1 * 4 + 1;
    }

    test::FakeDownloadServices services_;
    std::string folder_;
};

TEST_F(MusicDownloadTest, ASongIsFetchedTakenAndLosesItsDescriptor) {
    page_->OnChooseMusic();
    // Checked before the first tick, while the download is still open: it counts as online work
    // and offers its Cancel button, yet must not block the window from closing.
    EXPECT_TRUE(AppState::IsOnlineWorkRunning());
    EXPECT_TRUE(AppState::IsReady()) << "the window can be closed";
    EXPECT_TRUE(page_->GetDlgItem(kBusyCancelButtonId)->isVisibleTo(page_.get()));
    RunDownload();
    // The space in the category is sent as %20, and the song is asked for under the extension .jpg
    // although it is stored as .ac3.
    EXPECT_EQ(services_.addresses,
              std::vector<std::string>{document_->GetDownloadBaseUrl() +
                                       "/Music/Easy%20Listening/Sea.jpg"});
    EXPECT_TRUE(std::filesystem::exists(folder_ + "/Sea.ac3"));
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/Sea.tp3"));
    EXPECT_EQ(document_->GetMusicFileName(), folder_ + "/Sea.ac3");
    EXPECT_FALSE(AppState::IsOnlineWorkRunning());
    EXPECT_FALSE(page_->IsBusy());
}

TEST_F(MusicDownloadTest, FailuresAreReportedAndLeaveTheShowAlone) {
    // All cases run on one page, so each failure has to leave it ready for another try. The
    // descriptor must survive, because the next case picks the same song through it. In the last
    // case the transfer itself works but the content is no song, so the stored file has to be
    // removed again.
    const test::DownloadFailureCase cases[] = {
        {"server text", 0, "down", true, true, "", "Failed to download music file.\nServer error message: down"},
        {"no text", 0, "", true, true, "", kConnection},
        {"start", 2, "", false, true, "", kConnection},
        {"transfer", 2, "", true, false, "", "Failed to download music file"},
        {"unusable", 2, "", true, true, "not a song", "Cannot find the MP3 file!"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        services_.FailAs(test);
        page_->OnChooseMusic();
        RunDownload();
        ASSERT_FALSE(Prompts().empty());
        EXPECT_EQ(Prompts().back(), test.message);
        EXPECT_EQ(document_->GetMusicSource(), 0);
        EXPECT_FALSE(std::filesystem::exists(folder_ + "/Sea.ac3"));
        EXPECT_TRUE(std::filesystem::exists(folder_ + "/Sea.tp3"));
        EXPECT_FALSE(AppState::IsOnlineWorkRunning());
    }
}

TEST_F(MusicDownloadTest, CancelLeavesNoSongAndTheCancelButtonHidden) {
    page_->OnChooseMusic();
    // One tick puts the download under way, so the cancel has an open transfer to end. It must be
    // closed exactly once, stop the timer and raise no message, since the user asked for it.
    page_->DeliverTimer(18);
    page_->OnCommand(kBusyCancelButtonId, BN_CLICKED);
    EXPECT_EQ(services_.closes, 1);
    EXPECT_FALSE(page_->HasTimer(18));
    EXPECT_FALSE(AppState::IsOnlineWorkRunning());
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/Sea.ac3"));
    EXPECT_FALSE(page_->GetDlgItem(kBusyCancelButtonId)->isVisibleTo(page_.get()));
    EXPECT_TRUE(Prompts().empty());
}

}  // namespace
}  // namespace tarveny
