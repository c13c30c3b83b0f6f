// The road of making a show through the main window's own pages, with clicks on the real
// widgets: a show created from the main menu gets photos from the chooser, another
// template, a "Starring" text and a song from the music menu, is saved, plays in the
// player, and reads back whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>

#include "app/quintaloe_dlg.h"
#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "core/music_bundle/music_bundle.h"
#include "editing/collecting_photo_tab_dlg.h"
#include "ui/dialogs/select_photos_dlg.h"
#include "flash/widget/shockwave_flash.h"
#include "pages/choose_template_tab_dlg.h"
#include "pages/create_new_show_dlg.h"
#include "pages/create_quintaloe_tab_dlg.h"
#include "pages/main_menu_dlg.h"
#include "pages/play_album_dlg.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/file_audio_backend.h"
#include "platform/profile.h"
#include "tests/editing/editing_page_fixture.h"
#include "tests/ui/lists/send_mouse.h"
#include "tests/ui/ui_test_support.h"
#include "ui/controls/page_container.h"
#include "ui/lists/name_list_ctrl.h"
#include "ui/lists/photo_browse_list.h"
#include "ui/lists/template_list_ctrl.h"
#include "ui/lists/thumb_item_base.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"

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

// Clicks the entry of that text in the pop-up menu that is open.
void ClickMenuEntry(QWidget& popup, const QString& text) {
    auto& menu = dynamic_cast<QMenu&>(popup);
    for (QAction* action : menu.actions()) {
        if (action->text() == text) {
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
            return;
        }
    }
    ADD_FAILURE() << "no menu entry " << text.toStdString();
    menu.close();
}

class MakingRoadTest : public test::EditingPageTest {
protected:
    MakingRoadTest()
        : backend_(std::make_shared<FileAudioBackend>(
              (environment_.Root() / "played.raw").string(), "")) {
        SetDefaultAudioBackend(backend_);
        AppProfile().SetInt("Settings", "Welcome", 0);
        AppProfile().SetInt("Settings", "Tips", 0);
        test::InstallTemplate("Family/Beach", test::ThemeSpec(3));
        test::InstallTemplate("Events/Birthday", test::ThemeSpec(3));
        for (const char* name : {"p1.jpg", "p2.jpg", "p3.jpg"}) {
            WritePhoto(name, 0x2040E0);
        }
        const std::string calm = JoinPath(GetMusicFolder(), "Calm");
        std::filesystem::create_directories(calm);
        song_ = calm + "/Morning_Waves.ac3";
        MusicBundle bundle{"Morning Waves", "Band", "Calm", MusicLayout::Marker, 1,
                           test::ToneMp3(44100, 2, 0.3)};
        EXPECT_TRUE(bundle.Save(song_));
        SetMainWindowServices(nullptr);
        mainWindow_ = std::make_unique<CQuintaloeDlg>();
        mainWindow_->EnsureInitialized();
        mainWindow_->resize(1000, 720);
        mainWindow_->show();
        mainWindow_->OnTimer(CQuintaloeDlg::kStartupTimerId);
    }
    ~MakingRoadTest() override {
        mainWindow_.reset();
        SetDefaultAudioBackend(nullptr);
    }

    template <class Page>
    Page& PageAt(int32_t index) {
        return dynamic_cast<Page&>(*mainWindow_->GetPageContainer()->GetPage(index));
    }
    int32_t CurrentPage() const { return mainWindow_->GetPageContainer()->GetCurrentIndex(); }
    void Click(CDialog& page, int32_t id) {
        QTest::mouseClick(page.GetDlgItem(id), Qt::LeftButton);
    }

    std::shared_ptr<FileAudioBackend> backend_;
    std::string song_;
    std::unique_ptr<CQuintaloeDlg> mainWindow_;
};

TEST_F(MakingRoadTest, ANewShowGetsPhotosTemplateTextAndMusicAndPlays) {
    test::WhenModalOpens([](QWidget& modal) {
        auto& dialog = dynamic_cast<CCreateNewShowDlg&>(modal);
        dialog.SetDlgItemText(CCreateNewShowDlg::kNameEditId, "My holiday");
        QTest::mouseClick(dialog.GetDlgItem(IDOK), Qt::LeftButton);
    });
    Click(PageAt<CMainMenuDlg>(kMainMenuPage), CMainMenuDlg::kCreateId);
    ASSERT_EQ(CurrentPage(), kCollectPhotosPage);
    EXPECT_EQ(document_->GetTemplateName(), "Events/Birthday");

    // The chooser opens by itself on the documents folder; three photos are Ctrl-clicked.
    auto& photos = PageAt<CCollectingPhotoTabDlg>(kCollectPhotosPage);
    ASSERT_TRUE(photos.HasTimer(CCollectingPhotoTabDlg::kOpenChooserTimer));
    std::string browsed;
    WhenOpen([] { return QApplication::activeModalWidget(); }, [&browsed](QWidget& modal) {
        auto& chooser = dynamic_cast<CSelectPhotosDlg&>(modal);
        browsed = chooser.GetDlgItemText(CSelectPhotosDlg::kFolderLabelId);
        CPhotoBrowseList& list = *chooser.GetList();
        for (int i = 0; i < list.GetCount(); ++i) {
            list.GetItem(i)->Load();
            const PixelRect cell = list.Layout().CellRect(i);
            test::SendClick(list, {cell.left + 30, cell.top + 30}, Qt::ControlModifier);
        }
        QTest::mouseClick(chooser.GetDlgItem(IDOK), Qt::LeftButton);
    });
    photos.DeliverTimer(CCollectingPhotoTabDlg::kOpenChooserTimer);
    EXPECT_EQ(browsed, "Browsing: " + environment_.DocumentsFolder().string());
    while (photos.HasTimer(CCollectingPhotoTabDlg::kPrepareTimer)) {
        photos.DeliverTimer(CCollectingPhotoTabDlg::kPrepareTimer);
    }
    ASSERT_EQ(document_->GetPhotoCount(), 3);
    EXPECT_TRUE(AppState::IsReady());

    // Another template keeps the photos.
    Click(photos, EditingSideButtons::kChangeTemplateId);
    ASSERT_EQ(CurrentPage(), kTemplatePage);
    auto& templates = PageAt<CChooseTemplateTabDlg>(kTemplatePage);
    CNameListCtrl& categories = *templates.GetCategoryList();
    ASSERT_EQ(categories.GetSelectedName(), "Events");
    const PixelRect family = categories.Layout().CellRect(1);
    QTest::mouseClick(&categories, Qt::LeftButton, {},
                      QPoint(family.left + 20, (family.top + family.bottom) / 2));
    CTemplateListCtrl& list = *templates.GetTemplateList();
    ASSERT_EQ(list.GetCount(), 2);
    list.GetItem(0)->Load();
    const PixelRect beach = list.Layout().CellRect(0);
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(beach.left + 60, beach.top + 50));
    EXPECT_EQ(document_->GetTemplateName(), "Family/Beach");
    EXPECT_EQ(document_->GetPhotoCount(), 3);

    // "Starring" and a song of the first music category through the music menu.
    Click(templates, EditingSideButtons::kChangeMusicId);
    ASSERT_EQ(CurrentPage(), kCreateAndSharePage);
    auto& music = PageAt<CCreateQuintaloeTabDlg>(kCreateAndSharePage);
    QTest::keyClicks(music.GetDlgItem(CCreateQuintaloeTabDlg::kStarringId), "Grandma and me");
    auto popup = [] { return QApplication::activePopupWidget(); };
    WhenOpen(popup, [popup](QWidget& menu) {
        ClickMenuEntry(menu, "Calm");
        WhenOpen([popup, &menu] { return popup() != &menu ? popup() : nullptr; },
                 [popup](QWidget& category) {
                     ClickMenuEntry(category, "Morning Waves");
                     WhenOpen([popup, &category] { return popup() != &category ? popup() : nullptr; },
                              [](QWidget& song) { ClickMenuEntry(song, "Choose"); });
                 });
    });
    QTest::mouseClick(music.GetDlgItem(CCreateQuintaloeTabDlg::kMusicLabelId), Qt::LeftButton);
    EXPECT_EQ(document_->GetStarring(), "Grandma and me");
    EXPECT_EQ(document_->GetMusicSource(), 1);
    EXPECT_EQ(document_->GetMusicFileName(), song_);

    // Save, then back to play the show.
    Click(music, CCreateQuintaloeTabDlg::kSaveId);
    EXPECT_FALSE(document_->IsModified());
    const std::string show = JoinPath(ShowFolder(), "My_holiday.qvm");
    EXPECT_EQ(document_->GetFilePath(), show);
    Click(music, EditingSideButtons::kBackToMenuId);
    ASSERT_EQ(CurrentPage(), kPlayerPage);
    EXPECT_GT(PageAt<CPlayAlbumDlg>(kPlayerPage).GetFlash()->Player().TotalFrames(), 0);

    // The file holds it all, and it is the folder's only show.
    QuintaloeDoc reread;
    ASSERT_TRUE(reread.Load(show));
    EXPECT_EQ(reread.GetPhotoCount(), 3);
    EXPECT_EQ(reread.GetTemplateName(), "Family/Beach");
    EXPECT_EQ(reread.GetStarring(), "Grandma and me");
    EXPECT_EQ(reread.GetTitle(), "My holiday");
    EXPECT_EQ(reread.GetMusicSource(), 1);
    int shows = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ShowFolder())) {
        shows += entry.path().extension() == ".qvm" ? 1 : 0;
    }
    EXPECT_EQ(shows, 1);
}

}  // namespace
}  // namespace tarveny
