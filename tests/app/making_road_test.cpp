// The road of making a show through the main window's own pages, on the installed content
// library, with clicks on the real widgets: a show created from the main menu gets photos
// from the chooser, another template, a "Starring" text and a song from the music menu, is
// saved and plays with its photo in the player; it plays again from the main menu and,
// after the program is started anew with its path, once more; it reads back whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/quintaloe_dlg.h"
#include "core/files/path_names.h"
#include "tests/support/event_wait.h"
#include "core/files/program_folders.h"
#include "editing/collecting_photo_tab_dlg.h"
#include "ui/dialogs/select_photos_dlg.h"
#include "flash/player/swf_player.h"
#include "flash/render/movie_renderer.h"
#include "flash/widget/shockwave_flash.h"
#include "pages/choose_template_tab_dlg.h"
#include "pages/create_new_show_dlg.h"
#include "pages/create_quintaloe_tab_dlg.h"
#include "pages/main_menu_dlg.h"
#include "pages/play_album_dlg.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/file_audio_backend.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "show/template/quintaloe_template.h"
#include "tests/app/player_stage.h"
#include "tests/app/photo_choosing.h"
#include "tests/app/program_road_fixture.h"
#include "tests/app/run_tarveny_until.h"
#include "tests/ui/lists/send_mouse.h"
#include "tests/ui/ui_test_support.h"
#include "ui/controls/page_container.h"
#include "ui/lists/name_list_ctrl.h"
#include "ui/lists/show_list_ctrl.h"
#include "ui/lists/template_list_ctrl.h"
#include "ui/lists/thumb_item_base.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"
#include "ui/services/edited_show.h"
#include "ui/services/show_document.h"

namespace tarveny {
namespace {

// Runs the step on the modal window or pop-up that opens next, once it is there.
void WhenOpen(std::function<QWidget*()> find, std::function<void(QWidget&)> step) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, find, step] {
        if (QWidget* widget = find()) {
            poll->stop();
            poll->deleteLater();
            step(*widget);
        }
    });
    poll->start(10);
}

constexpr int32_t kStageWidth = 732;
constexpr int32_t kStageHeight = 549;
constexpr int32_t kTemplateFrameRate = 15;
// The player page's "Go back to main menu" while it plays a show.
constexpr int32_t kPlayerBackId = 1181;
// The photos' two colours, which the templates' own pictures lack.
const QColor kPhotoLeftColour(30, 200, 60);
const QColor kPhotoRightColour(230, 30, 200);

::testing::AssertionResult ShowsThePhoto(const QImage& stage) {
    const double left = test::ShareOfColour(stage, kPhotoLeftColour);
    const double right = test::ShareOfColour(stage, kPhotoRightColour);
    if (left > 0.02 && right > 0.02 && left + right >= 0.10) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the photo's colours cover " << left << " and " << right
                                         << " of the stage";
}

// The same moment of the template's own movie, played alone.
QImage TemplateAloneHalfWayThroughTheFirstPhoto(const std::string& templateName,
                                                int32_t secondsPerPhoto) {
    QuintaloeTemplate installed;
    EXPECT_TRUE(installed.LoadFromFile(JoinPath(GetTemplatesFolder(), templateName + ".afc")));
    SwfPlayer player;
    EXPECT_TRUE(player.Load({installed.GetMovieBytes().begin(), installed.GetMovieBytes().end()}));
    bool started = false;
    player.SetFsCommandHandler([&started](const std::string& command, const std::string& arguments) {
        started = started || (command == "start" && arguments == "1");
    });
    player.SetVariable("_root.movie", "2");
    for (int frame = 0; frame < 60 * kTemplateFrameRate && !started; ++frame) {
        player.Advance();
    }
    EXPECT_TRUE(started);
    for (int frame = 0; frame < secondsPerPhoto * kTemplateFrameRate / 2; ++frame) {
        player.Advance();
    }
    MovieRenderer renderer;
    return renderer.RenderFrame(player, kStageWidth, kStageHeight);
}

class MakingRoadTest : public test::ProgramRoadTest {
protected:
    MakingRoadTest()
        : backend_(std::make_shared<FileAudioBackend>(
              (environment_.Root() / "played.raw").string(), "")) {
        SetDefaultAudioBackend(backend_);
        for (const char* name : {"p1.jpg", "p2.jpg", "p3.jpg"}) {
            WriteTwoColourPhoto(name);
        }
        FindFirstSong();
        OpenMainWindow();
    }
    ~MakingRoadTest() override {
        CloseMainWindow();
        SetDefaultAudioBackend(nullptr);
    }


    // A 640 x 480 JPEG (the slots' size: smaller photos are not enlarged) in the documents
    // folder, its left half one colour, its right the other.
    void WriteTwoColourPhoto(const std::string& name) const {
        QImage photo(640, 480, QImage::Format_RGB32);
        QPainter painter(&photo);
        painter.fillRect(0, 0, 320, 480, kPhotoLeftColour);
        painter.fillRect(320, 0, 320, 480, kPhotoRightColour);
        painter.end();
        const std::string path = (environment_.DocumentsFolder() / name).string();
        EXPECT_TRUE(photo.save(QString::fromStdString(path), "JPG", 95));
    }

    // The first song of the first music category, as the music menu names them.
    void FindFirstSong() {
        std::vector<std::filesystem::path> categories;
        for (const auto& entry : std::filesystem::directory_iterator(GetMusicFolder())) {
            categories.push_back(entry.path());
        }
        ASSERT_FALSE(categories.empty());
        std::sort(categories.begin(), categories.end());
        std::vector<std::filesystem::path> songs;
        for (const auto& entry : std::filesystem::directory_iterator(categories.front())) {
            if (entry.path().extension() == ".ac3") {
                songs.push_back(entry.path());
            }
        }
        ASSERT_FALSE(songs.empty());
        std::sort(songs.begin(), songs.end());
        songCategory_ = categories.front().filename().string();
        song_ = songs.front().string();
        songTitle_ = songs.front().stem().string();
        std::replace(songTitle_.begin(), songTitle_.end(), '_', ' ');
    }

    // The program started anew with the show's path on its command line; `whilePlaying` runs
    // once its window plays the show, then the window is closed.
    void RestartWithShow(const std::string& show, const std::function<void(CShockwaveFlash&)>& whilePlaying) {
        // A fresh program: its own document, state and window.
        SetEditedShow(nullptr);
        SetShowDocument(nullptr);
        access_.reset();
        document_.reset();
        AppState::Reset();
        EXPECT_TRUE(test::RunTarvenyWithShow(show, [&whilePlaying](CQuintaloeDlg& window) {
            auto& player = dynamic_cast<CPlayAlbumDlg&>(*window.GetPageContainer()->GetPage(kPlayerPage));
            whilePlaying(*player.GetFlash());
        }));
    }

    std::shared_ptr<FileAudioBackend> backend_;
    std::string songCategory_;
    std::string song_;
    std::string songTitle_;
};

TEST_F(MakingRoadTest, ANewShowGetsPhotosTemplateTextAndMusicAndPlays) {
    test::WhenModalOpens([](QWidget& modal) {
        auto& dialog = dynamic_cast<CCreateNewShowDlg&>(modal);
        dialog.SetDlgItemText(CCreateNewShowDlg::kNameEditId, "My holiday");
        QTest::mouseClick(dialog.GetDlgItem(IDOK), Qt::LeftButton);
    });
    Click(PageAt<CMainMenuDlg>(kMainMenuPage), CMainMenuDlg::kCreateId);
    ASSERT_EQ(CurrentPage(), kCollectPhotosPage);
    EXPECT_EQ(document_->GetTemplateName(), "Elegant/Flip_Album");

    // The chooser opens by itself on the documents folder; three photos are Ctrl-clicked.
    auto& photos = PageAt<CCollectingPhotoTabDlg>(kCollectPhotosPage);
    ASSERT_TRUE(photos.HasTimer(CCollectingPhotoTabDlg::kOpenChooserTimer));
    std::string browsed;
    WhenOpen([] { return QApplication::activeModalWidget(); }, [&browsed](QWidget& modal) {
        auto& chooser = dynamic_cast<CSelectPhotosDlg&>(modal);
        browsed = chooser.GetDlgItemText(CSelectPhotosDlg::kFolderLabelId);
        test::SelectEveryPhoto(chooser);
    });
    photos.DeliverTimer(CCollectingPhotoTabDlg::kOpenChooserTimer);
    EXPECT_EQ(browsed, "Browsing: " + environment_.DocumentsFolder().string());
    ASSERT_TRUE(test::WaitForBusyWork(photos));
    ASSERT_EQ(document_->GetPhotoCount(), 3);
    EXPECT_TRUE(AppState::IsReady());

    // Another template keeps the photos.
    Click(photos, EditingSideButtons::kChangeTemplateId);
    ASSERT_EQ(CurrentPage(), kTemplatePage);
    auto& templates = PageAt<CChooseTemplateTabDlg>(kTemplatePage);
    CNameListCtrl& categories = *templates.GetCategoryList();
    ASSERT_EQ(categories.GetSelectedName(), "Elegant");
    const PixelRect events = categories.CellRect(1);
    QTest::mouseClick(categories.viewport(), Qt::LeftButton, {},
                      QPoint(events.left + 20, (events.top + events.bottom) / 2));
    ASSERT_EQ(categories.GetSelectedName(), "Events");
    CTemplateListCtrl& list = *templates.GetTemplateList();
    ASSERT_EQ(list.GetCount(), 2);
    list.GetItem(0)->Load();
    const PixelRect birthday = list.CellRect(0);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(birthday.left + 60, birthday.top + 50));
    EXPECT_EQ(document_->GetTemplateName(), "Events/Birthday");
    EXPECT_EQ(document_->GetPhotoCount(), 3);

    // "Starring" and a song of the first music category through the music menu.
    Click(templates, EditingSideButtons::kChangeMusicId);
    ASSERT_EQ(CurrentPage(), kCreateAndSharePage);
    auto& music = PageAt<CCreateQuintaloeTabDlg>(kCreateAndSharePage);
    QTest::keyClicks(music.GetDlgItem(CCreateQuintaloeTabDlg::kStarringId), "Grandma and me");
    auto popup = [] { return QApplication::activePopupWidget(); };
    const QString category = QString::fromStdString(songCategory_);
    const QString title = QString::fromStdString(songTitle_);
    WhenOpen(popup, [popup, category, title](QWidget& menu) {
        test::ClickMenuEntry(menu, category);
        WhenOpen([popup, &menu] { return popup() != &menu ? popup() : nullptr; },
                 [popup, title](QWidget& songs) {
                     test::ClickMenuEntry(songs, title);
                     WhenOpen([popup, &songs] { return popup() != &songs ? popup() : nullptr; },
                              [](QWidget& song) { test::ClickMenuEntry(song, "Choose"); });
                 });
    });
    QTest::mouseClick(music.GetDlgItem(CCreateQuintaloeTabDlg::kMusicLabelId), Qt::LeftButton);
    ASSERT_TRUE(test::WaitForBusyWork(music)) << "the song taken on the page's worker";
    EXPECT_EQ(document_->GetStarring(), "Grandma and me");
    EXPECT_EQ(document_->GetMusicSource(), 1);
    EXPECT_EQ(document_->GetMusicFileName(), song_);

    // Save, then back to play the show: its first photo shows once the movie starts it.
    Click(music, CCreateQuintaloeTabDlg::kSaveId);
    EXPECT_FALSE(document_->IsModified());
    const std::string show = JoinPath(ShowFolder(), "My_holiday.qvm");
    EXPECT_EQ(document_->GetFilePath(), show);
    const int32_t seconds = document_->GetSecondsPerPhoto();
    ASSERT_GT(seconds, 0);
    EXPECT_FALSE(ShowsThePhoto(TemplateAloneHalfWayThroughTheFirstPhoto("Events/Birthday", seconds)))
        << "the template's own pictures hold the photo's colours";
    Click(music, EditingSideButtons::kBackToMenuId);
    ASSERT_EQ(CurrentPage(), kPlayerPage);
    auto& player = PageAt<CPlayAlbumDlg>(kPlayerPage);
    EXPECT_TRUE(ShowsThePhoto(test::StageHalfWayThroughPhoto(*player.GetFlash(), 1, seconds)));

    // Back at the main menu, "Family" lists the show; a click on it plays it again.
    Click(player, kPlayerBackId);
    ASSERT_EQ(CurrentPage(), kMainMenuPage);
    auto& menu = PageAt<CMainMenuDlg>(kMainMenuPage);
    EXPECT_EQ(menu.GetFolderList()->GetSelectedName(), "Family");
    CShowListCtrl& shows = *menu.GetShowList();
    ASSERT_EQ(shows.GetCount(), 1);
    shows.GetItem(0)->Load();
    EXPECT_EQ(shows.GetItem(0)->GetCaption(), "My holiday");
    const PixelRect open = shows.OpenZone(0);
    test::SendClick(shows, {(open.left + open.right) / 2, (open.top + open.bottom) / 2});
    ASSERT_EQ(CurrentPage(), kPlayerPage);
    EXPECT_TRUE(ShowsThePhoto(test::StageHalfWayThroughPhoto(*player.GetFlash(), 1, seconds)));

    // Nothing changed: the window closes without a question, and the show stays.
    const std::size_t prompts = Prompts().size();
    EXPECT_FALSE(document_->IsModified());
    mainWindow_->close();
    QApplication::processEvents();
    EXPECT_FALSE(mainWindow_->isVisible());
    EXPECT_EQ(Prompts().size(), prompts);
    mainWindow_.reset();
    ASSERT_TRUE(std::filesystem::exists(show));

    // Started anew with the show's path, the program plays it with the photo.
    RestartWithShow(show, [seconds](CShockwaveFlash& flash) {
        EXPECT_TRUE(ShowsThePhoto(test::StageHalfWayThroughPhoto(flash, 1, seconds)));
    });

    // The file holds it all, and it is the folder's only show.
    QuintaloeDoc reread;
    ASSERT_TRUE(reread.Load(show));
    EXPECT_EQ(reread.GetPhotoCount(), 3);
    EXPECT_EQ(reread.GetTemplateName(), "Events/Birthday");
    EXPECT_EQ(reread.GetStarring(), "Grandma and me");
    EXPECT_EQ(reread.GetTitle(), "My holiday");
    EXPECT_EQ(reread.GetMusicSource(), 1);
    int showFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ShowFolder())) {
        showFiles += entry.path().extension() == ".qvm" ? 1 : 0;
    }
    EXPECT_EQ(showFiles, 1);
}

}  // namespace
}  // namespace tarveny
