// The road of editing a show's photos through the main window's own pages, with clicks and
// keys on the real widgets: four photos are placed, one is captioned and turned, one moved
// and one removed on the collect-photos page; on the photo-effects page the current photo
// gets the Negative effect through the effect label's menu, with undo and redo; the saved
// show reads back with every change when the program starts anew with its path.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include "app/quintaloe_dlg.h"
#include "core/files/path_names.h"
#include "editing/collecting_photo_tab_dlg.h"
#include "editing/decorate_album_tab_dlg.h"
#include "editing/photo_enhancement_tab_dlg.h"
#include "media/effects/photo_effect.h"
#include "pages/create_new_show_dlg.h"
#include "pages/main_menu_dlg.h"
#include "pages/play_album_dlg.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "show/template/photo_slot.h"
#include "show/template/text_item.h"
#include "tests/app/player_stage.h"
#include "tests/app/photo_choosing.h"
#include "tests/app/program_road_fixture.h"
#include "tests/app/run_tarveny_until.h"
#include "tests/ui/lists/send_mouse.h"
#include "tests/ui/ui_test_support.h"
#include "ui/controls/page_container.h"
#include "ui/controls/picture_frame.h"
#include "ui/lists/effect_photo_strip.h"
#include "ui/lists/photo_l_view.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"
#include "ui/services/edited_show.h"
#include "ui/services/show_document.h"

namespace tarveny {
namespace {

// The photos' colours (red in the low byte), which the templates' own pictures lack.
constexpr uint32_t kRoadPhotoA = 0x30C030;
constexpr uint32_t kRoadPhotoB = 0xC03090;
constexpr uint32_t kRoadPhotoC = 0x20A0F0;
constexpr uint32_t kRoadPhotoD = 0xE0E020;
// The player page's "Edit this show".
constexpr int32_t kRoadPlayerEditId = 1436;

uint32_t Complement(uint32_t colour) {
    return ~colour & 0xFFFFFF;
}

uint32_t CentreColour(const Picture& picture) {
    const size_t at = (static_cast<size_t>(picture.GetHeight() / 2) * picture.GetWidth() + picture.GetWidth() / 2) * 3;
    const uint8_t* pixel = picture.GetPixels() + at;
    return pixel[0] | pixel[1] << 8 | pixel[2] << 16;
}

bool RoadColoursNear(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 30) {
            return false;
        }
    }
    return true;
}

uint32_t SlotColour(const PhotoSlot& slot) {
    Picture photo;
    EXPECT_TRUE(photo.LoadJpegFromMemory(slot.GetEditedPhotoBytes()));
    return photo.HasPixels() ? CentreColour(photo) : 0;
}

class EditingRoadTest : public test::ProgramRoadTest {
protected:
    EditingRoadTest() {
        WritePhotoFile("a.jpg", 640, 480, kRoadPhotoA);
        WritePhotoFile("b.jpg", 64, 48, kRoadPhotoB);
        WritePhotoFile("c.jpg", 640, 480, kRoadPhotoC);
        WritePhotoFile("d.jpg", 640, 480, kRoadPhotoD);
        OpenMainWindow();
    }
    void WritePhotoFile(const std::string& name, int width, int height, uint32_t colour) const {
        test::WriteColourJpeg((environment_.DocumentsFolder() / name).string(), width, height, colour);
    }

    // A new show from the main menu, the four photos chosen in the chooser that opens.
    void MakeShowWithFourPhotos() {
        test::WhenModalOpens([](QWidget& modal) {
            auto& dialog = dynamic_cast<CCreateNewShowDlg&>(modal);
            dialog.SetDlgItemText(CCreateNewShowDlg::kNameEditId, "Edited");
            QTest::mouseClick(dialog.GetDlgItem(IDOK), Qt::LeftButton);
        });
        Click(PageAt<CMainMenuDlg>(kMainMenuPage), CMainMenuDlg::kCreateId);
        ASSERT_EQ(CurrentPage(), kCollectPhotosPage);
        ASSERT_GE(document_->CountPhotoSlots(), 4);
        auto& photos = PageAt<CCollectingPhotoTabDlg>(kCollectPhotosPage);
        test::AddEveryDocumentPhoto(photos);
        ASSERT_EQ(document_->GetPhotoCount(), 4);
    }

};

TEST_F(EditingRoadTest, PhotosArrangedAndChangedOnBothPagesReadBackFromTheFile) {
    MakeShowWithFourPhotos();
    auto& photos = PageAt<CCollectingPhotoTabDlg>(kCollectPhotosPage);
    CPhotoLView& strip = *photos.GetStrip();
    for (int i = 0; i < strip.GetCount(); ++i) {
        strip.GetItem(i)->Load();
    }
    const auto centreOf = [&strip](int index) {
        const PixelRect cell = strip.CellRect(index);
        return QPoint(cell.left + cell.Width() / 2, cell.top + 30);
    };

    // B: captioned "Grandma" and turned right.
    test::SendClick(strip, centreOf(1));
    auto* caption = dynamic_cast<QLineEdit*>(photos.GetDlgItem(CCollectingPhotoTabDlg::kCaptionId));
    ASSERT_NE(caption, nullptr);
    caption->setFocus();
    caption->selectAll();
    QTest::keyClicks(caption, "Grandma");
    Click(photos, CCollectingPhotoTabDlg::kRotateRightId);
    EXPECT_EQ(document_->FindCaptionItem(1)->GetText(), "Grandma");

    // A dragged after D: B, C, D, A.
    const PixelRect lastCell = strip.CellRect(3);
    test::SendMouse(strip, QEvent::MouseButtonPress, centreOf(0), Qt::LeftButton);
    const std::unique_ptr<QMimeData> rows(strip.MakeRowsData({0}));
    ASSERT_TRUE(test::SendDrag(strip, *rows, {lastCell.right - 5, lastCell.top + 20}, true));
    EXPECT_TRUE(RoadColoursNear(SlotColour(*document_->GetPhotoSlot(3)), kRoadPhotoA));

    // C clicked and deleted: B, D, A.
    test::SendClick(strip, centreOf(1));
    strip.setFocus();
    QTest::keyClick(&strip, Qt::Key_Delete);
    ASSERT_EQ(document_->GetPhotoCount(), 3);

    // "Edit photo" shows D; Negative through the label's menu, then Apply, Undo, Redo.
    Click(photos, EditingSideButtons::kEditPhotoId);
    ASSERT_EQ(CurrentPage(), kPhotoEffectsPage);
    auto& effects = PageAt<CPhotoEnhancementTabDlg>(kPhotoEffectsPage);
    EXPECT_EQ(effects.GetStrip()->GetFirstSelectedIndex(), 1);
    test::WhenPopupOpens([](QWidget& popup) {
        auto& menu = dynamic_cast<QMenu&>(popup);
        for (QAction* action : menu.actions()) {
            if (action->text() == QStringLiteral("Negative")) {
                QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
                return;
            }
        }
        menu.close();
    });
    QTest::mouseClick(effects.GetDlgItem(CPhotoEnhancementTabDlg::kEffectLabelId), Qt::LeftButton);
    ASSERT_EQ(effects.GetEffect().GetName(), "Negative");
    EXPECT_TRUE(RoadColoursNear(CentreColour(effects.GetPreview()->GetPicture()), Complement(kRoadPhotoD)));
    Click(effects, CPhotoEnhancementTabDlg::kApplyId);
    Click(effects, CPhotoEnhancementTabDlg::kUndoId);
    EXPECT_TRUE(RoadColoursNear(SlotColour(*document_->GetPhotoSlot(1)), kRoadPhotoD));
    Click(effects, CPhotoEnhancementTabDlg::kRedoId);
    EXPECT_TRUE(RoadColoursNear(SlotColour(*document_->GetPhotoSlot(1)), Complement(kRoadPhotoD)));

    // Saved and played: half-way through the second photo the stage shows D's complement.
    Click(effects, CPhotoEnhancementTabDlg::kSaveId);
    EXPECT_FALSE(document_->IsModified());
    const std::string show = document_->GetFilePath();
    const int32_t seconds = document_->GetSecondsPerPhoto();
    ASSERT_GT(seconds, 0);
    Click(effects, EditingSideButtons::kBackToMenuId);
    ASSERT_EQ(CurrentPage(), kPlayerPage);
    const QImage stage = test::StageHalfWayThroughPhoto(*PageAt<CPlayAlbumDlg>(kPlayerPage).GetFlash(), 2, seconds);
    const uint32_t negative = Complement(kRoadPhotoD);
    EXPECT_GE(test::ShareOfColour(stage, QColor(negative & 0xFF, (negative >> 8) & 0xFF, negative >> 16)), 0.10);

    // Started anew with the show's path, the program reads back B, D and A with every change
    // once the player's "Edit" opens the show.
    mainWindow_->close();
    QApplication::processEvents();
    mainWindow_.reset();
    SetEditedShow(nullptr);
    SetShowDocument(nullptr);
    access_.reset();
    document_.reset();
    AppState::Reset();
    EXPECT_TRUE(test::RunTarvenyWithShow(show, [](CQuintaloeDlg& window) {
        auto& player = dynamic_cast<CPlayAlbumDlg&>(*window.GetPageContainer()->GetPage(kPlayerPage));
        QTest::mouseClick(player.GetDlgItem(kRoadPlayerEditId), Qt::LeftButton);
        ASSERT_EQ(window.GetPageContainer()->GetCurrentIndex(), kCollectPhotosPage);
        const QuintaloeDoc* reread = GetEditedShow();
        ASSERT_NE(reread, nullptr);
        ASSERT_EQ(reread->GetPhotoCount(), 3);
        EXPECT_EQ(reread->FindCaptionItem(0)->GetText(), "Grandma");
        EXPECT_EQ(reread->GetPhotoSlot(0)->GetEditedPhotoWidth(), 48);
        EXPECT_EQ(reread->GetPhotoSlot(0)->GetEditedPhotoHeight(), 64);
        EXPECT_TRUE(RoadColoursNear(SlotColour(*reread->GetPhotoSlot(1)), Complement(kRoadPhotoD)));
        EXPECT_TRUE(RoadColoursNear(SlotColour(*reread->GetPhotoSlot(2)), kRoadPhotoA));
    }));
}

TEST_F(EditingRoadTest, DecorateShowLeadsFromThePhotosToTheDecoratePage) {
    MakeShowWithFourPhotos();
    auto& photos = PageAt<CCollectingPhotoTabDlg>(kCollectPhotosPage);
    ASSERT_TRUE(photos.GetDlgItem(EditingSideButtons::kDecorateId)->isVisible());
    Click(photos, EditingSideButtons::kDecorateId);
    ASSERT_EQ(CurrentPage(), kDecoratePage);
    auto& decorate = PageAt<CDecorateAlbumTab>(kDecoratePage);
    decorate.DeliverTimer(CDecorateAlbumTab::kPollTimerId);
    EXPECT_EQ(decorate.GetStrip()->GetCount(), 4);
    EXPECT_TRUE(decorate.HasTimer(CDecorateAlbumTab::kMovieReadyTimerId));
    Click(decorate, EditingSideButtons::kChangePhotoId);
    EXPECT_EQ(CurrentPage(), kCollectPhotosPage);
}

}  // namespace
}  // namespace tarveny
