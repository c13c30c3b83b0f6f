// The road of a custom show through the main window's own pages, on the installed content
// library, with clicks on the real widgets: a new show becomes a custom show on the
// show-type page, gets three photos, and on the customise page a gradient background, a
// layout, a caption colour, "Wipe Out" for all photos, an intro and a credits text colour;
// it is saved and plays, reads back whole, and turns back into a theme show.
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
#include "core/files/program_folders.h"
#include "core/picture/picture.h"
#include "editing/collecting_photo_tab_dlg.h"
#include "editing/credit_style_dlg.h"
#include "editing/custom_preview_crop.h"
#include "editing/customize_template_tab_dlg.h"
#include "editing/edit_appearance_dlg.h"
#include "editing/edit_intro_dlg.h"
#include "editing/edit_transition_dlg.h"
#include "flash/widget/shockwave_flash.h"
#include "pages/choose_show_type_tab_dlg.h"
#include "pages/choose_template_tab_dlg.h"
#include "pages/create_new_show_dlg.h"
#include "pages/main_menu_dlg.h"
#include "pages/play_album_dlg.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/file_audio_backend.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "tests/app/photo_choosing.h"
#include "tests/app/program_road_fixture.h"
#include "tests/ui/ui_test_support.h"
#include "ui/controls/color_grid.h"
#include "ui/controls/color_popup_dlg.h"
#include "ui/controls/page_container.h"
#include "ui/controls/picture_tab_ctrl.h"
#include "ui/lists/picker_dlg.h"
#include "ui/lists/picker_grid.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"

namespace tarveny {
namespace {

constexpr int32_t kPlayerEditId = 1436;

// Runs the step on the pop-up that opens over the parent menu.
void WhenSubMenuOpens(QWidget& parent, std::function<void(QWidget&)> step) {
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setObjectName(QStringLiteral("WhenModalOpens"));
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &parent, step] {
        QWidget* popup = QApplication::activePopupWidget();
        if (popup != nullptr && popup != &parent) {
            poll->stop();
            poll->deleteLater();
            step(*popup);
        }
    });
    poll->start(1);
}

// The first colour of the colour pop-up that opens next.
void PickFirstColourWhenThePopUpOpens() {
    test::WhenModalOpens([](QWidget& modal) {
        auto& popup = dynamic_cast<CColorPopupDlg&>(modal);
        QTest::mouseClick(popup.GetGrid(), Qt::LeftButton, Qt::NoModifier, QPoint(15, 30));
    });
}

class CustomizeRoadTest : public test::ProgramRoadTest {
protected:
    CustomizeRoadTest()
        : backend_(std::make_shared<FileAudioBackend>((environment_.Root() / "played.raw").string(), "")) {
        SetDefaultAudioBackend(backend_);
        for (int index = 0; index < 3; ++index) {
            WritePhoto("photo" + std::to_string(index + 1) + ".jpg", 0x3050D0 + 0x202000 * static_cast<uint32_t>(index));
        }
        OpenMainWindow();
    }
    ~CustomizeRoadTest() override {
        CloseMainWindow();
        SetDefaultAudioBackend(nullptr);
    }

    static void ClickTab(CCustomizeTemplateTabDlg& page, int32_t tab) {
        CPictureTabCtrl& tabs = *page.GetTabs();
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, QPoint(tabs.GetTabX(tab) + 20, 12));
        ASSERT_EQ(tabs.GetCurrentTab(), tab);
    }

    // A new show from the main menu, its three photos from the chooser.
    void CreateShowWithPhotos() {
        test::WhenModalOpens([](QWidget& modal) {
            auto& dialog = dynamic_cast<CCreateNewShowDlg&>(modal);
            dialog.SetDlgItemText(CCreateNewShowDlg::kNameEditId, "My custom show");
            QTest::mouseClick(dialog.GetDlgItem(IDOK), Qt::LeftButton);
        });
        Click(PageAt<CMainMenuDlg>(kMainMenuPage), CMainMenuDlg::kCreateId);
        ASSERT_EQ(CurrentPage(), kCollectPhotosPage);
        auto& photos = PageAt<CCollectingPhotoTabDlg>(kCollectPhotosPage);
        test::AddEveryDocumentPhoto(photos);
        ASSERT_EQ(document_->GetPhotoCount(), 3);
    }

    // From page 9 through "Change template", "Change show type" and the choice of type, back
    // to page 9 with "Next".
    void ChangeShowType(int32_t checkId) {
        Click(PageAt<CCollectingPhotoTabDlg>(kCollectPhotosPage), EditingSideButtons::kChangeTemplateId);
        if (CurrentPage() == kTemplatePage) {
            Click(PageAt<CChooseTemplateTabDlg>(kTemplatePage), CChooseTemplateTabDlg::kChangeShowTypeId);
        } else {
            ASSERT_EQ(CurrentPage(), kCustomizePage);
            Click(PageAt<CCustomizeTemplateTabDlg>(kCustomizePage), CCustomizeTemplateTabDlg::kChangeShowTypeId);
        }
        ASSERT_EQ(CurrentPage(), kShowTypePage);
        auto& type = PageAt<CChooseShowTypeTabDlg>(kShowTypePage);
        Click(type, checkId);
        Click(type, CChooseShowTypeTabDlg::kNextId);
        ASSERT_EQ(CurrentPage(), kCollectPhotosPage);
    }

    bool PlayedOnlySilence() const {
        const std::vector<uint8_t> played = test::ReadTestFile(backend_->PlaybackPath());
        return std::all_of(played.begin(), played.end(), [](uint8_t byte) { return byte == 0; });
    }

    std::shared_ptr<FileAudioBackend> backend_;
};

TEST_F(CustomizeRoadTest, ACustomShowIsCustomisedSavedPlayedAndTurnedBack) {
    CreateShowWithPhotos();
    ChangeShowType(CChooseShowTypeTabDlg::kCustomCheckId);
    ASSERT_EQ(document_->GetTemplateCardType(), 4);
    ASSERT_EQ(document_->GetPhotoCount(), 3);
    Click(PageAt<CCollectingPhotoTabDlg>(kCollectPhotosPage), EditingSideButtons::kChangeTemplateId);
    ASSERT_EQ(CurrentPage(), kCustomizePage);
    auto& page = PageAt<CCustomizeTemplateTabDlg>(kCustomizePage);

    // Appearance: "Gradient", the second layout, the caption's first colour.
    CEditAppearanceDlg& appearance = *page.GetAppearanceEditor();
    test::WhenPopupOpens([](QWidget& menu) { test::ClickMenuEntry(menu, "Gradient"); });
    Click(appearance, CEditAppearanceDlg::kKindLabelId);
    EXPECT_EQ(document_->GetBackgroundKind(), 1);
    std::string layout;
    test::WhenModalOpens([&layout](QWidget& modal) {
        auto& picker = dynamic_cast<CPickerDlg&>(modal);
        CPickerGrid& grid = *picker.GetGrid();
        ASSERT_GE(grid.GetCount(), 2);
        layout = grid.GetItem(1)->GetPath();
        picker.OnItemClicked(grid.GetItem(1), 0, 0);
    });
    Click(appearance, CEditAppearanceDlg::kLayoutLabelId);
    EXPECT_EQ(document_->GetLayoutComponent(), layout);
    PickFirstColourWhenThePopUpOpens();
    Click(appearance, CEditAppearanceDlg::kCaptionColorId);
    const uint32_t caption = document_->GetCaptionColour();

    // Transitions: "Wipe Out" on the first photo, then for all.
    ClickTab(page, CCustomizeTemplateTabDlg::kTransitionTab);
    CEditTransitionDlg& transitions = *page.GetTransitionEditor();
    test::WhenPopupOpens([](QWidget& menu) { test::ClickMenuEntry(menu, "Wipe Out"); });
    Click(transitions, CEditTransitionDlg::kTransitionLabelId);
    environment_.Prompts().SetAnswer(PromptAnswer::Yes);
    Click(transitions, CEditTransitionDlg::kApplyToAllId);

    // An intro from the first sub-menu, or the last entry when the folder has none.
    ClickTab(page, CCustomizeTemplateTabDlg::kIntroTab);
    CEditIntroDlg& intro = *page.GetIntroEditor();
    const std::string introBefore = document_->GetIntroComponent();
    test::WhenPopupOpens([](QWidget& popup) {
        auto& menu = dynamic_cast<QMenu&>(popup);
        for (QAction* action : menu.actions()) {
            if (action->menu() != nullptr) {
                QMenu* sub = action->menu();
                const QString first = sub->actions().front()->text();
                WhenSubMenuOpens(menu, [first](QWidget& subPopup) { test::ClickMenuEntry(subPopup, first); });
                QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
                return;
            }
        }
        test::ClickMenuEntry(menu, menu.actions().back()->text());
    });
    Click(intro, CEditIntroDlg::kStyleLabelId);
    const std::string introChosen = document_->GetIntroComponent();
    EXPECT_NE(introChosen, introBefore);

    // The credits' text colour.
    ClickTab(page, CCustomizeTemplateTabDlg::kCreditsTab);
    PickFirstColourWhenThePopUpOpens();
    Click(*page.GetCreditStyleEditor(), CCreditStyleDlg::kColorButtonId);
    const uint32_t credits = document_->GetCreditsTextColour();

    // Back on the first tab its preview renders the show's custom preview picture.
    ClickTab(page, CCustomizeTemplateTabDlg::kAppearanceTab);
    // Emptied, so that only this visit's snapshot can fill it.
    document_->SetCustomPreview(Picture());
    EditorPreview& preview = *appearance.GetPreview();
    QElapsedTimer waited;
    waited.start();
    while (preview.IsPolling() && waited.elapsed() < 30000) {
        appearance.GetFlash()->OnTick();
        appearance.DeliverTimer(CEditAppearanceDlg::kPollTimer);
        QTest::qWait(5);
    }
    ASSERT_FALSE(preview.IsPolling());
    // On a busy machine the real snapshot timer may already have fired in the last wait.
    appearance.DeliverTimer(CEditAppearanceDlg::kSnapshotTimer);
    EXPECT_FALSE(appearance.HasTimer(CEditAppearanceDlg::kSnapshotTimer));
    ASSERT_TRUE(document_->GetCustomPreview().HasPixels());
    EXPECT_TRUE(PlayedOnlySilence());

    // Save, then "Back to play show": the player starts the show.
    Click(page, CCustomizeTemplateTabDlg::kSaveId);
    EXPECT_FALSE(document_->IsModified());
    const std::string show = document_->GetFilePath();
    Click(page, EditingSideButtons::kBackToMenuId);
    ASSERT_EQ(CurrentPage(), kPlayerPage);
    CShockwaveFlash& player = *PageAt<CPlayAlbumDlg>(kPlayerPage).GetFlash();
    bool started = false;
    const QMetaObject::Connection watch = QObject::connect(
        &player, &CShockwaveFlash::FSCommand, [&started](const QString& command, const QString& arguments) {
            started = started || (command == QStringLiteral("start") && arguments == QStringLiteral("1"));
        });
    waited.restart();
    while (!started && waited.elapsed() < 60000) {
        player.OnTick();
        QTest::qWait(5);
    }
    QObject::disconnect(watch);
    EXPECT_TRUE(started);

    // The file holds every choice.
    QuintaloeDoc reread;
    ASSERT_TRUE(reread.Load(show));
    EXPECT_EQ(reread.GetBackgroundKind(), 1);
    EXPECT_EQ(reread.GetBackgroundComponent(), GetGradientBackgroundFile());
    EXPECT_EQ(reread.GetLayoutComponent(), layout);
    EXPECT_EQ(reread.GetCaptionColour(), caption);
    EXPECT_EQ(reread.GetIntroComponent(), introChosen);
    EXPECT_EQ(reread.GetCreditsTextColour(), credits);
    for (int32_t photo = 0; photo < 3; ++photo) {
        EXPECT_EQ(reread.GetPhotoTransition(photo), 29) << photo;
    }
    const Picture& custom = reread.GetCustomPreview();
    ASSERT_GT(custom.GetWidth(), 0);
    EXPECT_LE(std::abs(custom.GetWidth() * 3 - custom.GetHeight() * 4), 4);
    uint32_t first = custom.GetPixelColor(0, 0);
    bool blank = true;
    for (int32_t y = 0; y < custom.GetHeight() && blank; y += 7) {
        for (int32_t x = 0; x < custom.GetWidth() && blank; x += 7) {
            blank = custom.GetPixelColor(x, y) == first;
        }
    }
    EXPECT_FALSE(blank);

    // "Change show type" turns it into a theme show, whose "Change template" opens page 2.
    QTest::mouseClick(PageAt<CPlayAlbumDlg>(kPlayerPage).GetDlgItem(kPlayerEditId), Qt::LeftButton);
    ASSERT_EQ(CurrentPage(), kCollectPhotosPage);
    ChangeShowType(CChooseShowTypeTabDlg::kThemeCheckId);
    EXPECT_EQ(document_->GetTemplateCardType(), 3);
    Click(PageAt<CCollectingPhotoTabDlg>(kCollectPhotosPage), EditingSideButtons::kChangeTemplateId);
    EXPECT_EQ(CurrentPage(), kTemplatePage);
}

}  // namespace
}  // namespace tarveny
