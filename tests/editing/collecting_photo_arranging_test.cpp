// Page 9's photo strip and the current photo's controls, driven through their widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMimeData>
#include <QTest>

#include <algorithm>
#include <iterator>
#include <vector>

#include "editing/collecting_photo_tab_dlg.h"
#include "platform/prompt_service.h"
#include "show/template/photo_slot.h"
#include "show/template/text_item.h"
#include "tests/editing/editing_page_fixture.h"
#include "tests/support/event_wait.h"
#include "tests/support/ui_screenshots.h"
#include "tests/ui/keyboard_focus.h"
#include "tests/ui/lists/send_mouse.h"
#include "ui/controls/color_button.h"
#include "ui/controls/framed_edit.h"
#include "ui/controls/skin_slider.h"
#include "ui/lists/photo_l_view.h"
#include "ui/lists/slot_thumb_item.h"
#include "ui/mfc/control_ids.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"
#include "ui/services/editing_side_buttons.h"
#include "ui/views/photo_view.h"

namespace tarveny {
namespace {

// Photo colours: a red, a green, a blue, a yellow and a grey (red in the low byte).
constexpr uint32_t kArrangedColours[] = {0x2020D0, 0x20C020, 0xD03020, 0x20D0D0, 0x808080};

// The centre colour of a picture, as a colour value.
uint32_t CentreColour(const Picture& picture) {
    const int32_t x = picture.GetWidth() / 2;
    const int32_t y = picture.GetHeight() / 2;
    // Rows are read as packed, three bytes per pixel without padding. In a 64 by 48 picture the
    // centre is x 32, y 24, at byte (24 * 64 + 32) * 3 = 4704.
    const uint8_t* pixel = picture.GetPixels() + (static_cast<size_t>(y) * picture.GetWidth() + x) * 3;
    return pixel[0] | pixel[1] << 8 | pixel[2] << 16;
}

// Compares the three low bytes one by one and lets each differ by up to 24, because JPEG coding
// and scaling shift colours slightly. The test colours lie much further apart: red and green
// differ by 0xB0 in the low byte.
bool ColoursNear(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 24) {
            return false;
        }
    }
    return true;
}

// Puts the page on a template show, with three slots unless a test asks for another template.
// page_ stays null until OpenWithPhotos has run, so that call must come before any use of the
// strip, the controls or the thumbnail helpers.
class ArrangingPageTest : public test::EditingPageTest {
protected:
    explicit ArrangingPageTest(int slots = 3) : test::EditingPageTest(slots) {}
    explicit ArrangingPageTest(const test::TemplateMovieSpec& spec) : test::EditingPageTest(spec) {}

    // n photos in the show, captioned "Photo 1"...; the page laid out and activated on
    // them with every thumbnail loaded and the loader paused.
    void OpenWithPhotos(int n) {
        // n is limited by the five colours in the table and by the free slots of the show.
        for (int i = 0; i < n; ++i) {
            const std::string name = "photo" + std::to_string(i + 1) + ".jpg";
            ASSERT_TRUE(document_->AddPhoto(WritePhoto(name, kArrangedColours[i]), false, 0xFFFFFF))
                << i << " of " << document_->CountPhotoSlots();
            document_->GetPhotoSlot(i)->LoadPhotoIfNeeded();
            document_->FindCaptionItem(i)->SetText("Photo " + std::to_string(i + 1), false);
        }
        host_.resize(900, 620);
        page_ = std::make_unique<CCollectingPhotoTabDlg>(&host_);
        page_->Create(&host_);
        page_->setGeometry(0, 0, 900, 620);
        page_->Layout(0, 0, 900, 620);
        // Pausing comes before activation, so a thumbnail changes only when a test loads it. The
        // checks for stale items and for moved thumbnails rely on this.
        Strip().PauseLoading();
        page_->OnActivate();
        LoadThumbnails();
    }
    void LoadThumbnails() {
        for (int i = 0; i < Strip().GetCount(); ++i) {
            Strip().GetItem(i)->Load();
        }
    }
    CPhotoLView& Strip() { return *page_->GetStrip(); }
    // Centred across the cell only; the height is a fixed 30 pixels below its top edge.
    QPoint CellCentre(int index) {
        const PixelRect cell = Strip().CellRect(index);
        return {cell.left + cell.Width() / 2, cell.top + 30};
    }
    void Click(int index, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        test::SendClick(Strip(), CellCentre(index), keys);
    }
    // Reads the cached thumbnail without starting a load. If none is loaded, the test is marked as
    // failed and 0 comes back, since an ASSERT cannot be used in a function that returns a value.
    // QRgb keeps red in its high byte, so the channels are packed again to match the table.
    uint32_t ThumbnailColour(int index) {
        QImage thumbnail;
        EXPECT_TRUE(Strip().GetSlotItem(index)->CopyThumbnailIfLoaded(thumbnail)) << index;
        if (thumbnail.isNull()) {
            return 0;
        }
        const QRgb centre = thumbnail.pixel(thumbnail.width() / 2, thumbnail.height() / 2);
        return static_cast<uint32_t>(qRed(centre)) | static_cast<uint32_t>(qGreen(centre)) << 8 |
               static_cast<uint32_t>(qBlue(centre)) << 16;
    }
    // Decodes the slot's edited JPEG bytes afresh, so the result shows what the show holds and not
    // what the strip has cached.
    uint32_t PhotoColour(int index) {
        Picture picture;
        EXPECT_TRUE(picture.LoadJpegFromMemory(document_->GetPhotoSlot(index)->GetEditedPhotoBytes()));
        return CentreColour(picture);
    }
    std::string Caption(int index) { return document_->FindCaptionItem(index)->GetText(); }
    QWidget* Control(int id) { return page_->GetDlgItem(id); }

    QWidget host_;
    // Declared after host_ so that it is destroyed first. The page is a child of host_, and a Qt
    // parent deletes the children it still has, which would free the page twice.
    std::unique_ptr<CCollectingPhotoTabDlg> page_;
};

// With photo 1 gone, the others move down one index. Caption, photo bytes and cached thumbnail are
// checked apart, because a move could carry one and leave another behind.
TEST_F(ArrangingPageTest, RemovingTheFirstOfThreeMovesTheOthersWithTheirCaptions) {
    OpenWithPhotos(3);
    Click(0);
    page_->OnCommand(CCollectingPhotoTabDlg::kRemoveId, BN_CLICKED);
    EXPECT_EQ(document_->GetPhotoCount(), 2);
    EXPECT_EQ(Strip().GetCount(), 2);
    EXPECT_EQ(Caption(0), "Photo 2");
    EXPECT_EQ(Caption(1), "Photo 3");
    EXPECT_TRUE(ColoursNear(PhotoColour(0), kArrangedColours[1]));
    EXPECT_EQ(Strip().GetFirstSelectedIndex(), 0) << "the item at the old index";
    // The loader is paused: the cached thumbnails moved with the photos.
    EXPECT_TRUE(ColoursNear(ThumbnailColour(0), kArrangedColours[1]));
    EXPECT_TRUE(ColoursNear(ThumbnailColour(1), kArrangedColours[2]));
    EXPECT_EQ(page_->GetPhotoView()->GetPhoto(), document_->GetPhotoSlot(0));
}

TEST_F(ArrangingPageTest, MarkedPhotosGoWithoutACurrentOne) {
    OpenWithPhotos(3);
    Click(0, Qt::ControlModifier);  // lets the current photo go
    Click(1, Qt::ControlModifier);
    Click(2, Qt::ControlModifier);
    // Clears the current photo but leaves the marks, as the two assertions below confirm. Removal
    // must then work from the marks alone.
    Strip().DeselectAll();
    page_->UpdateControls();
    ASSERT_EQ(Strip().GetFirstSelectedIndex(), -1);
    ASSERT_EQ(Strip().GetMarkedCount(), 2);
    EXPECT_TRUE(Control(CCollectingPhotoTabDlg::kRemoveId)->isEnabled());
    page_->OnCommand(CCollectingPhotoTabDlg::kRemoveId, BN_CLICKED);
    EXPECT_EQ(document_->GetPhotoCount(), 1);
    EXPECT_EQ(Caption(0), "Photo 1");
    // The one photo left becomes current although none was before the removal.
    EXPECT_EQ(Strip().GetFirstSelectedIndex(), 0);
}

TEST_F(ArrangingPageTest, DraggingPhotoOneOntoPlaceThreeCarriesItThere) {
    OpenWithPhotos(3);
    const PixelRect target = Strip().CellRect(2);
    // The press and the drop are sent as separate events with drag data made by hand. A real QDrag
    // would block in exec() until the drop.
    test::SendMouse(Strip(), QEvent::MouseButtonPress, CellCentre(0), Qt::LeftButton);
    const std::unique_ptr<QMimeData> rows(Strip().MakeRowsData({0}));
    // The drop point lies 5 pixels inside the right edge of the third cell, which places the photo
    // after photo 3. The true result means that the strip accepted the drop.
    ASSERT_TRUE(test::SendDrag(Strip(), *rows, {target.right - 5, target.top + 20}, true));
    EXPECT_EQ(Caption(2), "Photo 1");
    EXPECT_TRUE(ColoursNear(PhotoColour(2), kArrangedColours[0]));
    for (int i = 0; i < 2; ++i) {
        // Indexes count from 0 and captions from 1: place 0 now holds "Photo 2", whose colour is
        // entry 1 of the table.
        EXPECT_EQ(Caption(i), "Photo " + std::to_string(i + 2));
        EXPECT_TRUE(ColoursNear(ThumbnailColour(i), kArrangedColours[i + 1])) << i;
    }
    EXPECT_EQ(Strip().GetFirstSelectedIndex(), 2);
    EXPECT_EQ(AppState::GetSelectedPhoto(), 2);
    EXPECT_TRUE(document_->IsModified());
}

TEST_F(ArrangingPageTest, SlidersReleasedAtTheEndsStoreMinusAndPlusFifteen) {
    OpenWithPhotos(1);
    auto* brightness = dynamic_cast<CSkinSlider*>(Control(CCollectingPhotoTabDlg::kBrightnessId));
    auto* contrast = dynamic_cast<CSkinSlider*>(Control(CCollectingPhotoTabDlg::kContrastId));
    ASSERT_NE(brightness, nullptr);
    // Presses 5 pixels inside the thumb, wherever it stands at the moment, then moves and releases
    // at x. The callers pass an x beyond the slider's ends, so the position has to be held within
    // its range.
    const auto dragTo = [](CSkinSlider& slider, int x) {
        const int thumb = SliderThumbLeft(0, slider.width(), slider.GetPos(), slider.GetMaximum()) + 5;
        test::SendMouse(slider, QEvent::MouseButtonPress, {thumb, 5}, Qt::LeftButton);
        test::SendMouse(slider, QEvent::MouseMove, {x, 5}, Qt::LeftButton);
        test::SendMouse(slider, QEvent::MouseButtonRelease, {x, 5}, Qt::NoButton);
    };
    dragTo(*brightness, -100);
    // The slider runs from 0 to 30 and the stored value is the position minus 15: the left end
    // gives 0 - 15 = -15 and the right end 30 - 15 = 15.
    EXPECT_EQ(document_->GetPhotoSlot(0)->GetBrightness(), -15);
    dragTo(*contrast, contrast->width() + 100);
    EXPECT_EQ(document_->GetPhotoSlot(0)->GetContrast(), 15);
    EXPECT_EQ(contrast->GetPos(), 30);

    Click(0, Qt::ControlModifier);  // no current photo
    // Without a current photo both sliders return to 15, the position that stands for no change.
    EXPECT_EQ(brightness->GetPos(), 15);
    EXPECT_EQ(contrast->GetPos(), 15);
    EXPECT_FALSE(brightness->isEnabled() && Control(CCollectingPhotoTabDlg::kRotateLeftId)->isEnabled());
}

TEST_F(ArrangingPageTest, RotatingRightTurnsBothPhotosAndReloadsTheThumbnail) {
    OpenWithPhotos(1);
    PhotoSlot& slot = *document_->GetPhotoSlot(0);
    ASSERT_EQ(slot.GetEditedPhotoWidth(), 64);
    QImage before;
    // Copied before the turn, because loading again replaces the cached thumbnail.
    ASSERT_TRUE(Strip().GetSlotItem(0)->CopyThumbnailIfLoaded(before));
    QTest::mouseClick(Control(CCollectingPhotoTabDlg::kRotateRightId), Qt::LeftButton);
    // A quarter turn swaps the sides, so 64 by 48 becomes 48 by 64. The original bytes are decoded
    // below, as both stored pictures have to turn together.
    EXPECT_EQ(slot.GetEditedPhotoWidth(), 48);
    EXPECT_EQ(slot.GetEditedPhotoHeight(), 64);
    Picture original;
    ASSERT_TRUE(original.LoadJpegFromMemory(slot.GetOriginalPhotoBytes()));
    EXPECT_EQ(original.GetWidth(), 48);
    EXPECT_EQ(original.GetHeight(), 64);
    EXPECT_TRUE(Strip().GetSlotItem(0)->IsStale()) << "the thumbnail is read again";
    LoadThumbnails();
    QImage after;
    ASSERT_TRUE(Strip().GetSlotItem(0)->CopyThumbnailIfLoaded(after));
    // Only the orientation is compared, which keeps the test independent of the thumbnail's exact
    // size.
    EXPECT_LT(after.width(), after.height());
    EXPECT_GT(before.width(), before.height());
}

TEST_F(ArrangingPageTest, ACropDragReloadsTheThumbnail) {
    OpenWithPhotos(1);
    CPhotoView& view = *page_->GetPhotoView();
    const PhotoRect frame = view.GetFrameRect();
    const QPoint corner(static_cast<int>(frame.left), static_cast<int>(frame.top));
    // The corner goes right by half the frame's width but down by only 2 pixels. From a frame
    // around a whole 64 by 48 photo that leaves about 32 by 46, which is taller than wide, and the
    // last check depends on that.
    const QPoint inward = corner + QPoint(static_cast<int>((frame.right - frame.left) / 2), 2);
    test::SendMouse(view, QEvent::MouseButtonPress, corner, Qt::LeftButton);
    test::SendMouse(view, QEvent::MouseMove, inward, Qt::LeftButton);
    test::SendMouse(view, QEvent::MouseButtonRelease, inward, Qt::NoButton);
    ASSERT_GT(document_->GetPhotoSlot(0)->GetCrop().left, 0.2f);
    EXPECT_TRUE(Strip().GetSlotItem(0)->IsStale()) << "the thumbnail is read again";
    LoadThumbnails();
    QImage after;
    ASSERT_TRUE(Strip().GetSlotItem(0)->CopyThumbnailIfLoaded(after));
    EXPECT_LT(after.width(), after.height()) << "the thumbnail shows the narrower crop";
}

TEST_F(ArrangingPageTest, DeleteRemovesPhotosOnTheStripButEditsTheCaptionText) {
    OpenWithPhotos(2);
    // A hidden widget cannot hold the keyboard focus, and the focus decides here what the Delete
    // key does.
    host_.show();
    auto* edit = dynamic_cast<CFramedEdit*>(Control(CCollectingPhotoTabDlg::kCaptionId));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // With the cursor at the start, Delete takes the "P" of "Photo 1".
    edit->setCursorPosition(0);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text().toStdString(), "hoto 1");
    EXPECT_EQ(document_->GetPhotoCount(), 2);
    // Typed text reaches the show when this timer fires. Delivering it by hand spares the test a
    // wait.
    page_->DeliverTimer(CCollectingPhotoTabDlg::kCaptionTimer);
    EXPECT_EQ(Caption(0), "hoto 1");

    Click(1);
    // The same key now goes to the strip, where it removes the current photo, the second one, and
    // leaves the edited caption of the first alone.
    Strip().setFocus();
    QTest::keyClick(&Strip(), Qt::Key_Delete);
    EXPECT_EQ(document_->GetPhotoCount(), 1);
    EXPECT_EQ(Caption(0), "hoto 1");
}

// A caption typed goes into the show at the next tick, and Save offers itself at once.
TEST_F(ArrangingPageTest, ATypedCaptionMakesSaveAvailable) {
    OpenWithPhotos(2);
    // Saving gives a show without changes, so Save starts out disabled. Without this step the
    // check at the end would prove nothing.
    ASSERT_TRUE(document_->Save2((environment_.DocumentsFolder() / "Arranged.qvm").string(), nullptr, "Saving"));
    page_->UpdateControls();
    ASSERT_FALSE(Control(CCollectingPhotoTabDlg::kSaveId)->isEnabled());
    host_.show();
    auto* edit = dynamic_cast<CFramedEdit*>(Control(CCollectingPhotoTabDlg::kCaptionId));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // With the old caption selected, the typing replaces it instead of adding to it.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("At sea"));
    page_->DeliverTimer(CCollectingPhotoTabDlg::kCaptionTimer);
    EXPECT_EQ(Caption(0), "At sea");
    EXPECT_TRUE(document_->IsModified());
    EXPECT_TRUE(Control(CCollectingPhotoTabDlg::kSaveId)->isEnabled());
}

// As a user reads the page: the buttons over the strip, the strip, the photo's controls
// beside it from the top down, then the row of side buttons.
TEST_F(ArrangingPageTest, TabReadsTheLeftColumnThenThePhotosControlsThenTheButtonRow) {
    OpenWithPhotos(2);
    test::ActivateWindow(host_);
    page_->FocusFirstControl();
    std::vector<int32_t> round;
    // Records the control ids in Tab order until the focus returns to the first control or is
    // lost. The limit of 40 ends a round that never comes back to its start.
    for (QWidget* focus = QApplication::focusWidget(); focus != nullptr && round.size() < 40;) {
        round.push_back(ControlIdOf(*focus));
        QTest::keyClick(focus, Qt::Key_Tab);
        focus = QApplication::focusWidget();
        if (focus != nullptr && ControlIdOf(*focus) == round.front()) {
            break;
        }
    }
    // Gives the place of an id in the round, or the round's size when the id is missing.
    const auto at = [&round](int32_t id) { return std::find(round.begin(), round.end(), id) - round.begin(); };
    ASSERT_FALSE(round.empty());
    EXPECT_EQ(round.front(), CCollectingPhotoTabDlg::kAddPhotosId);
    const int32_t order[] = {CCollectingPhotoTabDlg::kAddPhotosId, CCollectingPhotoTabDlg::kNextPhotoId,
                             CCollectingPhotoTabDlg::kStripId,     CCollectingPhotoTabDlg::kBorderColorId,
                             CCollectingPhotoTabDlg::kRotateRightId, CCollectingPhotoTabDlg::kCaptionId,
                             EditingSideButtons::kBackToMenuId};
    for (size_t k = 1; k < std::size(order); ++k) {
        EXPECT_LT(at(order[k - 1]), at(order[k])) << order[k - 1] << " before " << order[k];
    }
    // A missing id would stand at the round's size. As the places rise strictly up to this last
    // one, its being below the size proves that the whole list was found.
    EXPECT_LT(at(EditingSideButtons::kBackToMenuId), static_cast<std::ptrdiff_t>(round.size()));
}

TEST_F(ArrangingPageTest, DeleteDoesNothingWhileNewPhotosArePrepared) {
    OpenWithPhotos(2);
    // Stands in for the file dialog and answers at once with one new photo.
    page_->SetPhotoChooser([this](QWidget*, const std::string&, int32_t) {
        return std::optional<std::vector<std::string>>{{WritePhoto("new.jpg")}};
    });
    page_->OnAddPhotos();
    // The work must still be running at this point, or the Delete key below would be tested on an
    // idle page.
    ASSERT_TRUE(page_->IsBusyWorkRunning());
    host_.show();
    Strip().setFocus();
    QTest::keyClick(&Strip(), Qt::Key_Delete);
    // The new photo counts before its preparation ends: 2 + 1 = 3, and Delete has removed none.
    EXPECT_EQ(document_->GetPhotoCount(), 3);
    EXPECT_FALSE(Control(CCollectingPhotoTabDlg::kRemoveId)->isEnabled());
    // Lets the worker finish before the fixture goes away.
    EXPECT_TRUE(test::WaitForBusyWork(*page_));
}

TEST_F(ArrangingPageTest, AllColoursEverySlotAndNoChangesNothing) {
    OpenWithPhotos(2);
    auto* colour = dynamic_cast<CColorButton*>(Control(CCollectingPhotoTabDlg::kBorderColorId));
    ASSERT_NE(colour, nullptr);
    colour->SetColor(0x123456);
    environment_.Prompts().SetAnswer(PromptAnswer::No);
    page_->OnCommand(CCollectingPhotoTabDlg::kBorderColorAllId, BN_CLICKED);
    // Slot 2 has no photo. After No it keeps white, and after Yes the loop below expects the new
    // colour there too, since the command reaches empty slots as well.
    EXPECT_EQ(document_->GetPhotoSlot(2)->GetBackgroundColor(), 0xFFFFFFu);
    environment_.Prompts().SetAnswer(PromptAnswer::Yes);
    // Set again so that the second run does not depend on what the refusal left in the button.
    colour->SetColor(0x123456);
    page_->OnCommand(CCollectingPhotoTabDlg::kBorderColorAllId, BN_CLICKED);
    for (int i = 0; i < document_->CountPhotoSlots(); ++i) {
        EXPECT_EQ(document_->GetPhotoSlot(i)->GetBackgroundColor(), 0x123456u) << i;
    }
    EXPECT_EQ(Prompts().back(), "Are you sure you want to apply current border color to all photos?");
}

TEST_F(ArrangingPageTest, ControlStatesFollowBusySelectionAndFreeSlots) {
    OpenWithPhotos(3);
    const int editing[] = {CCollectingPhotoTabDlg::kRotateLeftId, CCollectingPhotoTabDlg::kBorderColorAllId,
                           CCollectingPhotoTabDlg::kCaptionId, CCollectingPhotoTabDlg::kPreviousId};
    const struct {
        const char* what;
        bool busy;
        bool selected;
        bool editable;
        bool remove;
    } cases[] = {{"a current photo", false, true, true, true},
                 {"no current photo", false, false, false, false},
                 {"busy", true, true, false, false}};
    for (const auto& c : cases) {
        // The current photo and the marks are separate states. A mark left from an earlier row
        // would keep Remove enabled.
        Strip().DeselectAll();
        Strip().UnmarkAll();
        if (c.selected) {
            Strip().SelectOnly(Strip().GetItem(1));
        }
        // void() gives the other branch the same type. EndProgress at the end of the loop pairs
        // with this call, so a busy row does not affect a later one.
        c.busy ? page_->BeginProgress(false) : void();
        page_->UpdateControls();
        for (int id : editing) {
            EXPECT_EQ(Control(id)->isEnabled(), c.editable) << c.what << " " << id;
        }
        EXPECT_EQ(Control(CCollectingPhotoTabDlg::kRemoveId)->isEnabled(), c.remove) << c.what;
        EXPECT_EQ(Strip().IsInputEnabled(), !c.busy) << c.what;
        EXPECT_FALSE(Control(CCollectingPhotoTabDlg::kAddPhotosId)->isEnabled()) << "all slots full: " << c.what;
        EXPECT_FALSE(Control(CCollectingPhotoTabDlg::kEnhanceId)->isVisible());
        c.busy ? page_->EndProgress() : void();
    }
}

// Photo 3's caption is found by name when the template lists its texts in another order.
class ShuffledCaptionsTest : public ArrangingPageTest {
protected:
    ShuffledCaptionsTest() : ArrangingPageTest(ShuffledSpec()) {}
    // Static because it runs to supply the base class's argument, before the fixture's own part
    // exists.
    static test::TemplateMovieSpec ShuffledSpec() {
        test::TemplateMovieSpec spec = test::ThemeSpec(3);
        // caption3, caption1, caption2
        std::rotate(spec.texts.begin(), spec.texts.begin() + 2, spec.texts.begin() + 3);
        return spec;
    }
};

// The third place in the shuffled list holds caption2, so a lookup by position would write photo
// 3's text into the wrong item.
TEST_F(ShuffledCaptionsTest, PhotoThreesCaptionLandsInCaptionThree) {
    OpenWithPhotos(3);
    Click(2);
    auto* edit = dynamic_cast<CFramedEdit*>(Control(CCollectingPhotoTabDlg::kCaptionId));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text().toStdString(), "Photo 3");
    QTest::keyClicks(edit, " at sea");
    page_->DeliverTimer(CCollectingPhotoTabDlg::kCaptionTimer);
    // The text is checked in the show and in the strip, as one timer tick has to update both.
    EXPECT_EQ(document_->FindTextItem("caption3")->GetText(), "Photo 3 at sea");
    EXPECT_EQ(Strip().GetItem(2)->GetCaption(), "Photo 3 at sea");
    EXPECT_EQ(document_->FindTextItem("caption1")->GetText(), "Photo 1");
}

TEST_F(ArrangingPageTest, ThePageShowsTheStripAndTheCurrentPhoto) {
    OpenWithPhotos(3);
    Click(1);
    Click(2, Qt::ControlModifier);
    Click(1);
    const QImage image = test::ShowAndGrab(host_, "collect-photos-arranging");
    const PixelRect cell = Strip().CellRect(1);
    // The picture is grabbed from host_, so points in the strip's own coordinates need its offset
    // added.
    const QPoint stripAt = Strip().geometry().topLeft();
    EXPECT_EQ(test::ColorAt(image, stripAt + QPoint(cell.left + 10, cell.top)), 0x9696FFu) << "corner bracket";
    EXPECT_EQ(test::ColorAt(image, stripAt + QPoint(4, Strip().height() / 2)), 0xFBF8F3u) << "strip background";
    CPhotoView& view = *page_->GetPhotoView();
    const PhotoRect photo = view.GetPhotoRect();
    const QPoint photoCentre = view.geometry().topLeft() +
                               QPoint(static_cast<int>((photo.left + photo.right) / 2),
                                      static_cast<int>((photo.top + photo.bottom) / 2));
    // Compared with a tolerance, unlike the painted colours above, because this pixel comes from a
    // scaled JPEG.
    EXPECT_TRUE(ColoursNear(test::ColorAt(image, photoCentre), kArrangedColours[1])) << "the photo's colour";
}

}  // namespace
}  // namespace tarveny
