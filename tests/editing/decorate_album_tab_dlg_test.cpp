// The decorate page driven through its widgets on a theme show of the generated content:
// the real Flash control stepped by its tick slot with a hand-set clock, the page's timers
// fired by id, the document and the component files as they are.
#include "editing/decorate_album_tab_dlg.h"

#include <gtest/gtest.h>

#include <QMimeData>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/files/file_bytes.h"
#include "core/files/program_folders.h"
#include "editing/decorate/decoration_drop.h"
#include "editing/sound_options_dlg.h"
#include "flash/player/player_clock.h"
#include "flash/widget/shockwave_flash.h"
#include "platform/audio/file_audio_backend.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "show/template/decoration_item.h"
#include "show/template/photo_slot.h"
#include "tests/editing/decorate_page_fixture.h"
#include "tests/support/scoped_file_size_limit.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/lists/send_mouse.h"
#include "tests/ui/ui_test_support.h"
#include "ui/controls/color_button.h"
#include "ui/controls/framed_edit.h"
#include "ui/controls/skin_slider.h"
#include "ui/lists/clipart_list_ctrl.h"
#include "ui/lists/clipart_package_dlg.h"
#include "ui/lists/clipart_thumb_item.h"
#include "ui/lists/photo_l_view.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

using test::ClipFile;
using test::DecoratePageTest;
using test::kDecoratePhotoColours;
using test::kDecorateTestFrameMilliseconds;

// Drives the decorate page through its buttons, labels, sliders, gallery and timers, and checks
// the outcome in three places: the decorations held by the document, the variables inside the
// running Flash movie, and the picture the movie draws. The movie's variable _root.kvcsel holds
// the place of the selected decoration within its photo, and the page takes its own selection from
// there when it polls. That is why several tests call ReadyMovie and then Poll after a change that
// reloads the movie, before they ask the page what is selected. The free functions at the top
// compare colours and pictures.
bool ColourNear(QRgb pixel, uint32_t bgr, int tolerance) {
    // Red sits in the low byte here, the reverse of a QRgb, so the channels are taken apart by
    // hand. 0x2020C0 gives red 192, green 32 and blue 32; with a tolerance of 40 a red from 152 to
    // 232 matches.
    const int r = static_cast<int>(bgr & 0xFF), g = static_cast<int>((bgr >> 8) & 0xFF),
              b = static_cast<int>((bgr >> 16) & 0xFF);
    return std::abs(qRed(pixel) - r) <= tolerance && std::abs(qGreen(pixel) - g) <= tolerance &&
           std::abs(qBlue(pixel) - b) <= tolerance;
}

// Samples every second pixel of every second row and returns the matching part as 0 to 1 for an
// image with even sides. A 100 by 60 picture has 50 * 30 = 1500 samples, so 75 matches give 0.05.
// The image must be at least two pixels wide and high, or the divisor is zero.
double ShareOf(const QImage& image, uint32_t bgr) {
    int64_t hits = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            hits += ColourNear(image.pixel(x, y), bgr, 40) ? 1 : 0;
        }
    }
    return static_cast<double>(hits) / ((image.width() / 2) * (image.height() / 2));
}

// Counts exact colour differences, without a tolerance. QRect's bottom() and right() are the last
// row and column inside the rectangle, hence the <= in both loops: QRect(0, 0, 30, 30) covers 0 to
// 29 both ways, 900 pixels. The area must lie within both images.
int DifferingPixels(const QImage& a, const QImage& b, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return count;
}

// The photos are told apart by their colours: photo one's must cover more than 5 percent of the
// stage and photo two's less than 1 percent, so a movie showing the wrong photo fails here.
TEST_F(DecoratePageTest, TheFirstPollFillsTheStripAndShowsPhotoOneReadyForDecorating) {
    Open(3);
    EXPECT_EQ(page_->GetStrip()->GetCount(), 3);
    EXPECT_EQ(page_->GetSelectedPhotoIndex(), 0);
    EXPECT_TRUE(page_->IsInitialised());
    // The timer that waits for the movie has done its work once the movie is ready, so it must be
    // gone by now.
    EXPECT_FALSE(page_->HasTimer(CDecorateAlbumTab::kMovieReadyTimerId));
    EXPECT_EQ(Variable("kvState"), "sprite");
    EXPECT_GT(ShareOf(Stage(), kDecoratePhotoColours[0]), 0.05);
    EXPECT_LT(ShareOf(Stage(), kDecoratePhotoColours[1]), 0.01);
    // No decoration yet: no selection and none of its controls.
    EXPECT_EQ(page_->GetSelectedDecoration(), nullptr);
    EXPECT_FALSE(Visible(CDecorateAlbumTab::kDeleteId));
    EXPECT_EQ(page_->GetGallery()->GetCount(), 5);  // "Facial Fun"
}

// Follows one clip from the gallery cell to the stage and checks the place stored in the document,
// the selection and the picture.
TEST_F(DecoratePageTest, AClipDraggedFromTheGalleryIsInsertedWhereItWasDropped) {
    Open(3);
    LoadGallery();
    // The reference picture has to be taken before the drop, since the comparison at the end
    // relies on the crown being the difference.
    const QImage before = Stage();
    CDecorationGallery& gallery = *page_->GetGallery();
    const int index = GalleryIndexOf("Crown");
    ASSERT_GE(index, 0);
    const PixelRect cell = gallery.CellRect(index);
    const QPoint start(cell.left + 30, cell.top + 30);
    const QPoint target(Flash().width() / 2 + 40, Flash().height() / 2);
    test::SendMouse(gallery, QEvent::MouseButtonPress, start, Qt::LeftButton);
    // The press alone marks the cell and starts no drag, so the test can hand the row data to the
    // movie itself instead of running a real drag loop.
    EXPECT_EQ(gallery.GetPressedIndex(), index) << "a drag starts at the first move";
    // The movie takes the drag.
    const std::unique_ptr<QMimeData> rows(gallery.MakeRowsData({index}));
    ASSERT_TRUE(test::SendDrag(Flash(), *rows, target, true));
    ASSERT_EQ(document_->CountPhotoDecorations(0), 1);
    // A drop arrives in control pixels while a decoration is stored in stage units, so the
    // expected place goes through the mapping for the control's present size.
    const std::optional<StagePoint> expected =
        MapControlPointToStage({0, 0, Flash().width(), Flash().height()}, {target.x(), target.y()});
    ASSERT_TRUE(expected.has_value());
    // The drop reloads the movie; the page can report the new selection after the movie is ready
    // and has been polled.
    ReadyMovie();
    Poll();
    const DecorationItem* crown = Decoration(0, 0);
    ASSERT_NE(crown, nullptr);
    EXPECT_NEAR(crown->GetX(), expected->x, 0.5);
    EXPECT_NEAR(crown->GetY(), expected->y, 0.5);
    EXPECT_EQ(Variable("_root.kvcsel"), "0");
    EXPECT_EQ(page_->GetSelectedDecoration(), crown);
    EXPECT_TRUE(Visible(CDecorateAlbumTab::kDeleteId));
    const QImage after = Stage();
    // An 80 by 80 square centred on the drop point must change in more than 100 of its 6400
    // pixels, while the stage's top left corner must stay exactly as it was.
    const QRect around(target.x() - 40, target.y() - 40, 80, 80);
    EXPECT_GT(DifferingPixels(before, after, around), 100);
    EXPECT_EQ(DifferingPixels(before, after, QRect(0, 0, 30, 30)), 0);
}

// Scale, flip and rotation go straight into the movie's variables. The load count taken after the
// insert must still be the same at the end, so a change that reloads the movie here fails the
// test.
TEST_F(DecoratePageTest, TheSlidersWriteTheMovieWithoutReloadingIt) {
    Open(1);
    ASSERT_TRUE(Insert(ClipFile("Facial Fun", "Crown")));
    const int loads = page_->GetMovieLoadCount();
    CSkinSlider& scale = *page_->GetScaleSlider();
    EXPECT_EQ(scale.GetPos(), 500);
    // The last argument is 0 for the moves under way and 1 for the closing call. The movie follows
    // the moves already with 0, and the last position, 600, is the one that counts: it gives a
    // scale of 201.
    for (int position : {520, 560, 600}) {
        page_->OnSliderChanged(position, &scale, 0);
    }
    EXPECT_EQ(Variable("_root.scale0X"), "201.000000");
    EXPECT_EQ(Variable("_root.scale0Y"), "201.000000");
    page_->OnSliderChanged(600, &scale, 1);
    EXPECT_EQ(page_->GetMovieLoadCount(), loads);
    // The test calls the handler directly and does not move the slider, so this position comes
    // from the page, which sets it from the stored scale. The way from 600 to 201 and back ends at
    // 601, not 600, because the conversion is not exact in both directions.
    EXPECT_EQ(scale.GetPos(), 601);
    EXPECT_FLOAT_EQ(Decoration(0, 0)->GetScaleX(), 201.0f);
    ClickLabel(CDecorateAlbumTab::kFlipLabelId);
    EXPECT_TRUE(Decoration(0, 0)->IsFlipped());
    // Flipping turns the sign of the horizontal scale in the movie and keeps its size.
    EXPECT_EQ(Variable("_root.scale0X"), "-201.000000");
    page_->OnSliderChanged(2250, page_->GetRotationSlider(), 1);
    EXPECT_EQ(Variable("_root.rot0"), "45.000000");
    EXPECT_EQ(page_->GetMovieLoadCount(), loads);
}

// Typing is held back by a timer so that a burst of keys costs one movie load instead of one per
// key. Leaving the photo must not lose text that is still waiting for that timer.
TEST_F(DecoratePageTest, ABubblesTextReachesTheMovieWhenTypingPauses) {
    Open(2);
    ASSERT_TRUE(Insert(ClipFile("Speech Bubble", "Speech")));
    ASSERT_TRUE(Visible(CDecorateAlbumTab::kTextEditId));
    CFramedEdit& edit = *page_->GetTextEdit();
    // Selecting the whole text first makes the typed keys replace the bubble's old text instead of
    // adding to it.
    edit.selectAll();
    QTest::keyClicks(&edit, "Hello there");
    EXPECT_TRUE(page_->HasTimer(CDecorateAlbumTab::kTextTimerId));
    // Polling is suspended while the text waits, so the text timer is the one that must be running
    // here.
    EXPECT_FALSE(page_->HasTimer(CDecorateAlbumTab::kPollTimerId));
    const int loads = page_->GetMovieLoadCount();
    // Firing the text timer stores the text and reloads the movie once. The selection variable
    // must be back at the bubble's place after that load.
    page_->DeliverTimer(CDecorateAlbumTab::kTextTimerId);
    EXPECT_EQ(page_->GetMovieLoadCount(), loads + 1);
    EXPECT_EQ(Decoration(0, 0)->GetText(), "Hello there");
    EXPECT_EQ(Variable("_root.kvcsel"), "0");
    ReadyMovie();
    Poll();
    EXPECT_EQ(page_->GetSelectedDecoration(), Decoration(0, 0));
    // 200 characters keep 182.
    edit.selectAll();
    QTest::keyClicks(&edit, QString(200, QChar('x')));
    EXPECT_EQ(edit.text().size(), 182);
    // Another photo picked while typing stores the text first.
    QTest::keyClicks(&edit, "!");
    edit.selectAll();
    QTest::keyClicks(&edit, "Bye");
    // The text timer is not fired for "Bye"; the switch to photo two has to store the text on
    // photo one before it loads the other movie.
    page_->OnItemDoubleClicked(page_->GetStrip()->GetItem(1));
    EXPECT_EQ(Decoration(0, 0)->GetText(), "Bye");
    EXPECT_EQ(page_->GetSelectedPhotoIndex(), 1);
}

// Changing a bubble's look needs a new movie, unlike moving a slider. Two clips are inserted so
// that the bubble sits in place 1, and a reload that fell back to the first place would be
// noticed.
TEST_F(DecoratePageTest, ABubblesColoursAndAlignmentReloadTheMovieAndKeepTheSelection) {
    Open(1);
    ASSERT_TRUE(Insert(ClipFile("Facial Fun", "Crown"), 200, 200));
    ASSERT_TRUE(Insert(ClipFile("Speech Bubble", "Speech"), 450, 200));
    ASSERT_EQ(Variable("_root.kvcsel"), "1");
    DecorationItem& bubble = *Decoration(0, 1);
    ASSERT_TRUE(Visible(CDecorateAlbumTab::kAlignRightId));
    const int loads = page_->GetMovieLoadCount();
    Press(CDecorateAlbumTab::kAlignRightId);
    EXPECT_EQ(bubble.GetTextOption(), 2);
    EXPECT_EQ(page_->GetMovieLoadCount(), loads + 1);
    EXPECT_EQ(Variable("_root.kvcsel"), "1");
    ASSERT_TRUE(Visible(CDecorateAlbumTab::kColor1Id));
    auto& colour = dynamic_cast<CColorButton&>(*page_->GetDlgItem(CDecorateAlbumTab::kColor1Id));
    colour.SetColor(0x2020C0);
    // Setting the button's colour and applying it together add one load to the one made by the
    // alignment, which makes loads + 2.
    page_->Apply();
    EXPECT_EQ(bubble.GetColor1(), 0x2020C0u);
    EXPECT_EQ(page_->GetMovieLoadCount(), loads + 2);
    EXPECT_EQ(Variable("_root.kvcsel"), "1");
    ReadyMovie();
    Poll();
    EXPECT_EQ(page_->GetSelectedDecoration(), &bubble);
    // Controls that still show the bubble do not write into the clip selected in the movie.
    const ColorRef crownColour = Decoration(0, 0)->GetColor1();
    const int before = page_->GetMovieLoadCount();
    // The movie's selection is moved to the crown without a poll, so the page's controls still
    // show the bubble. Applying the colour in this state must change neither decoration and must
    // not load a movie.
    Flash().SetVariable(QStringLiteral("_root.kvcsel"), QStringLiteral("0"));
    colour.SetColor(0x00FF00);
    page_->Apply();
    EXPECT_EQ(bubble.GetColor1(), 0x2020C0u);
    EXPECT_EQ(Decoration(0, 0)->GetColor1(), crownColour);
    EXPECT_EQ(page_->GetMovieLoadCount(), before);
}

// Place 0 is the bottom of the stack. Moving a decoration changes its place, and the selection
// must move along with it.
TEST_F(DecoratePageTest, RestackingMenuAndDeletingFollowTheSelection) {
    Open(1);
    ASSERT_TRUE(Insert(ClipFile("Facial Fun", "Crown")));
    ASSERT_TRUE(Insert(ClipFile("Facial Fun", "Moustache"), 200, 200));
    EXPECT_EQ(Variable("_root.kvcsel"), "1");
    // The component file identifies the moustache, as the place numbers change under it: Behind
    // takes it from 1 to 0 and Forward back to 1.
    const std::string second = Decoration(0, 1)->GetComponentFile();
    Press(CDecorateAlbumTab::kBehindId);
    EXPECT_EQ(Variable("_root.kvcsel"), "0");
    EXPECT_EQ(Decoration(0, 0)->GetComponentFile(), second);
    Press(CDecorateAlbumTab::kForwardId);
    EXPECT_EQ(Variable("_root.kvcsel"), "1");
    EXPECT_EQ(Decoration(0, 1)->GetComponentFile(), second);
    // The object menu lists place 1 first; its second entry selects place 0.
    menuChoice = 2;
    ClickLabel(CDecorateAlbumTab::kObjectLabelId);
    EXPECT_EQ(menuTexts, (std::vector<std::string>{"Moustache", "Crown"}));
    EXPECT_EQ(Variable("_root.kvcsel"), "0");
    // With the crown at place 0 deleted, the moustache moves down from place 1 to 0, so the
    // selection variable stays 0 but now means the other clip.
    Press(CDecorateAlbumTab::kDeleteId);
    EXPECT_EQ(document_->CountPhotoDecorations(0), 1);
    EXPECT_EQ(Variable("_root.kvcsel"), "0");
    ReadyMovie();
    Poll();
    Press(CDecorateAlbumTab::kDeleteId);
    ReadyMovie();
    Poll();
    EXPECT_EQ(document_->CountPhotoDecorations(0), 0);
    EXPECT_EQ(page_->GetSelectedDecoration(), nullptr);
    EXPECT_FALSE(Visible(CDecorateAlbumTab::kDeleteId));
    EXPECT_FALSE(Visible(CDecorateAlbumTab::kScaleSliderId));
}

TEST_F(DecoratePageTest, MoreSettingsStoresTheTimingOnOkOnly) {
    Open(1);
    ASSERT_TRUE(Insert(ClipFile("Crowd Sound", "Applause")));
    ASSERT_TRUE(Visible(CDecorateAlbumTab::kMoreSettingsId));
    // The handler must be set before the button is pressed, because the press opens a modal dialog
    // and comes back after it has closed.
    test::WhenModalOpens([](QWidget& modal) {
        auto& dialog = dynamic_cast<CSoundOptionsDlg&>(modal);
        EXPECT_EQ(dialog.GetDlgItemText(CSoundOptionsDlg::kPlayAfterLabelId), "Play sound after photo show up");
        EXPECT_TRUE(dialog.GetDlgItem(1545)->isHidden());
        dialog.SetDlgItemText(CSoundOptionsDlg::kDelayEditId, "5");
        dialog.OnCommand(CSoundOptionsDlg::kPlayOnClickLabelId, STN_CLICKED);
        QTest::mouseClick(dialog.GetDlgItem(IDOK), Qt::LeftButton);
    });
    Press(CDecorateAlbumTab::kMoreSettingsId);
    EXPECT_EQ(Decoration(0, 0)->GetTriggerMode(), 1);
    EXPECT_EQ(Decoration(0, 0)->GetDelaySeconds(), 5);
    // The Flash control must be visible within the page once the dialog is closed. isVisibleTo
    // asks this relative to the page, so the page itself need not be on screen.
    EXPECT_TRUE(Flash().isVisibleTo(page_.get()));
    test::WhenModalOpens([](QWidget& modal) {
        auto& dialog = dynamic_cast<CSoundOptionsDlg&>(modal);
        dialog.SetDlgItemText(CSoundOptionsDlg::kDelayEditId, "9");
        dialog.OnCommand(CSoundOptionsDlg::kPlayAfterLabelId, STN_CLICKED);
        QTest::mouseClick(dialog.GetDlgItem(IDCANCEL), Qt::LeftButton);
    });
    // This round enters 9 seconds and the other trigger mode and then cancels; the 1 and the 5
    // stored by the first round must remain.
    Press(CDecorateAlbumTab::kMoreSettingsId);
    EXPECT_EQ(Decoration(0, 0)->GetTriggerMode(), 1);
    EXPECT_EQ(Decoration(0, 0)->GetDelaySeconds(), 5);
}

// Replaces the audio device by one that writes to a file, so that playing can be checked by
// reading bytes.
TEST_F(DecoratePageTest, PlayWritesTheSoundToTheDeviceAndLoopToggles) {
    const fs::path playback = environment_.CacheFolder() / "playback.raw";
    SetDefaultAudioBackend(std::make_shared<FileAudioBackend>(playback.string(), (environment_.CacheFolder() / "c.raw").string()));
    Open(1);
    ASSERT_TRUE(Insert(ClipFile("Crowd Sound", "Applause")));
    ASSERT_TRUE(Visible(CDecorateAlbumTab::kPlayId));
    Press(CDecorateAlbumTab::kPlayId);
    bool heard = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The file may not exist yet or may hold just silence, which is zeros, so the loop reads it
    // again every 20 milliseconds until a byte differs from zero. It gives up after 30 seconds,
    // which turns a sound that does not play into a failed test instead of a hang.
    while (!heard && std::chrono::steady_clock::now() < deadline) {
        if (const auto bytes = ReadFileBytes(playback.string())) {
            heard = std::any_of(bytes->begin(), bytes->end(), [](uint8_t b) { return b != 0; });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(heard);
    const bool loop = Decoration(0, 0)->IsLoopSound();
    ClickLabel(CDecorateAlbumTab::kLoopLabelId);
    EXPECT_NE(Decoration(0, 0)->IsLoopSound(), loop);
    // The page goes first, so that nothing belonging to it is still playing when the backend is
    // taken away.
    page_.reset();
    SetDefaultAudioBackend(nullptr);
}

TEST_F(DecoratePageTest, ThePhotosMovieWaitsWhileASaveRebuildsTheShowsMovie) {
    Open(1);
    ASSERT_TRUE(Insert(ClipFile("Facial Fun", "Crown"), 300, 200));
    ASSERT_FALSE(Flash().IsPaused());
    // The button is clicked directly here, not through Press, because the test has to look at the
    // page while the save is still running.
    qobject_cast<QAbstractButton*>(page_->GetDlgItem(CDecorateAlbumTab::kSaveId))->click();
    ASSERT_TRUE(page_->IsBusyWorkRunning());
    EXPECT_TRUE(Flash().IsPaused());
    EXPECT_FALSE(page_->GetDlgItem(CDecorateAlbumTab::kSaveId)->isEnabled());
    ASSERT_TRUE(test::WaitForBusyWork(*page_));
    EXPECT_FALSE(document_->IsModified());
    EXPECT_FALSE(Flash().IsPaused());
}

// Reads the saved file into a second document, so the values come from the disk and not from the
// objects the page has changed.
TEST_F(DecoratePageTest, SavedDecorationsReadBackFromTheShowFile) {
    Open(1);
    ASSERT_TRUE(Insert(ClipFile("Facial Fun", "Crown"), 300, 200));
    page_->OnSliderChanged(300, page_->GetScaleSlider(), 1);
    ClickLabel(CDecorateAlbumTab::kFlipLabelId);
    ASSERT_TRUE(Insert(ClipFile("Crowd Sound", "Applause"), 500, 300));
    ClickLabel(CDecorateAlbumTab::kLoopLabelId);
    Press(CDecorateAlbumTab::kSaveId);
    ASSERT_FALSE(document_->IsModified());
    // Saving puts the photo's movie back, and the page waits for it again with this timer.
    EXPECT_TRUE(page_->HasTimer(CDecorateAlbumTab::kMovieReadyTimerId));
    QuintaloeDoc saved;
    ASSERT_TRUE(saved.Load(document_->GetFilePath()));
    // A decoration's name is the photo number counted from 1, then the place counted from 0: "1 0"
    // and "1 1" are the two places on the first photo.
    const DecorationItem* crown = saved.FindDecorationByName("1 0");
    const DecorationItem* sound = saved.FindDecorationByName("1 1");
    ASSERT_NE(crown, nullptr);
    ASSERT_NE(sound, nullptr);
    EXPECT_NEAR(crown->GetX(), 300, 0.01);
    EXPECT_NEAR(crown->GetY(), 200, 0.01);
    // Slider position 300 gives 60.2. The stored scale stays positive although the crown is
    // flipped; the flip is kept as a flag, and the minus sign appears in the movie's variable.
    EXPECT_NEAR(crown->GetScaleX(), 60.2, 0.01);
    EXPECT_TRUE(crown->IsFlipped());
    EXPECT_TRUE(sound->IsLoopSound());
    EXPECT_EQ(sound->GetSubKind(), DecorationSubKind::SoundClip);
}

TEST_F(DecoratePageTest, AnEleventhDecorationIsRefused) {
    Open(1);
    // Fills the photo to its limit of ten, at 100, 120 and so on up to 280. The next insert must
    // be refused with a message and leave the count at 10.
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(page_->AddDecorationToPhoto(ClipFile("Facial Fun", "Crown"), 0, 100 + i * 20, 200, true));
    }
    EXPECT_FALSE(page_->AddDecorationToPhoto(ClipFile("Facial Fun", "Crown"), 0, 300, 300, true));
    EXPECT_EQ(document_->CountPhotoDecorations(0), 10);
    EXPECT_EQ(Prompts().back(), "Cannot insert more than 10 cliparts per photo!");
}

TEST_F(DecoratePageTest, HidePhotoIsRefusedOnAThemeShow) {
    Open(1);
    // A gallery item whose file is Hide_photo.kvc, whatever the category.
    CDecorationGallery& gallery = *page_->GetGallery();
    {
        ThumbListUpdate update(gallery);
        gallery.AddItem(ClipFile("Special Effect", "Hide_photo"), true, false);
    }
    // DropDecoration takes screen coordinates, so the middle of the control is mapped to the
    // screen first.
    const QPoint centre = Flash().mapToGlobal(QPoint(Flash().width() / 2, Flash().height() / 2));
    page_->DropDecoration(centre.x(), centre.y(), gallery.GetItem(0), -1);
    ASSERT_FALSE(Prompts().empty());
    EXPECT_EQ(Prompts().back(), "Hide photo clipart cannot be used with theme template!");
    EXPECT_EQ(document_->CountPhotoDecorations(0), 0);
}

// Cutting a good component in half gives a file that opens but cannot be read to its end. It must
// be turned down before the document or the movie is touched: same count, same number of loads,
// same selection.
TEST_F(DecoratePageTest, ADamagedComponentInsertsNothingAndKeepsTheSelection) {
    Open(1);
    ASSERT_TRUE(Insert(ClipFile("Facial Fun", "Crown")));
    const fs::path damaged = environment_.DocumentsFolder() / "Damaged.kvc";
    std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(ClipFile("Facial Fun", "Moustache"));
    ASSERT_TRUE(bytes.has_value());
    bytes->resize(bytes->size() / 2);
    test::WriteTestFile(damaged, *bytes);
    const int loads = page_->GetMovieLoadCount();
    EXPECT_FALSE(page_->AddDecorationToPhoto(damaged.string(), 0, 300, 300, true));
    EXPECT_EQ(Prompts().back(), "Unable to insert this decoration! The file seems to be damaged.");
    EXPECT_EQ(document_->CountPhotoDecorations(0), 1);
    EXPECT_EQ(page_->GetMovieLoadCount(), loads);
    EXPECT_EQ(Variable("_root.kvcsel"), "0");
}

// Without photos there is nothing to drop a clip on, so a press followed by a move that would
// otherwise start a drag must not start one.
TEST_F(DecoratePageTest, WithoutPhotosTheEmptyMovieShowsAndPressesDoNothing) {
    Open(0);
    EXPECT_EQ(Flash().Player().TotalFrames(), 1);
    LoadGallery();
    CDecorationGallery& gallery = *page_->GetGallery();
    const PixelRect cell = gallery.CellRect(0);
    test::SendMouse(gallery, QEvent::MouseButtonPress, {cell.left + 30, cell.top + 30}, Qt::LeftButton);
    test::SendMouse(gallery, QEvent::MouseMove, {cell.left + 10, cell.top + 40}, Qt::LeftButton);
    EXPECT_FALSE(gallery.IsDragging());
}

// The same key has two meanings, depending on the focus: in the text edit it removes the character
// after the cursor, and in the photo strip it deletes the selected decoration.
TEST_F(DecoratePageTest, DeleteInTheTextEditDeletesACharacter) {
    Open(1);
    ASSERT_TRUE(Insert(ClipFile("Speech Bubble", "Speech")));
    // The window must be shown, since a widget in a hidden window does not get the keyboard focus.
    host_.show();
    CFramedEdit& edit = *page_->GetTextEdit();
    edit.setFocus();
    edit.setText("abc");
    edit.setCursorPosition(0);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), "bc");
    EXPECT_EQ(document_->CountPhotoDecorations(0), 1);
    page_->GetStrip()->setFocus();
    QTest::keyClick(page_->GetStrip(), Qt::Key_Delete);
    EXPECT_EQ(document_->CountPhotoDecorations(0), 0);
}

TEST_F(DecoratePageTest, TheTipShowsOnlyWhenAskedFor) {
    AppProfile().SetInt("PopupTips", "Decor", 0);
    bool shown = false;
    // The tip opens while the page is being opened, so the handler has to be in place before Open,
    // and it must close the dialog for Open to return.
    test::WhenModalOpens([&shown](QWidget& modal) {
        shown = true;
        static_cast<QDialog&>(modal).reject();
    });
    Open(1);
    EXPECT_TRUE(shown);
}

// Saves once to have a good file on disk, then makes the second save fail halfway and compares the
// file byte for byte.
TEST_F(DecoratePageTest, AFailingSaveKeepsTheOldFileAndShowsThePhotoAgain) {
    Open(1);
    ASSERT_TRUE(Insert(ClipFile("Facial Fun", "Crown")));
    Press(CDecorateAlbumTab::kSaveId);
    ASSERT_FALSE(document_->IsModified());
    const std::string show = document_->GetFilePath();
    const std::optional<std::vector<uint8_t>> before = ReadFileBytes(show);
    ASSERT_TRUE(before.has_value());
    ASSERT_TRUE(Insert(ClipFile("Facial Fun", "Moustache"), 200, 200));
    {
        // The limit is half the size of the good file, so writing the larger show is bound to run
        // into it. The block ends right after the save so that the limit does not affect the steps
        // that follow.
        test::ScopedFileSizeLimit limit(before->size() / 2);
        Press(CDecorateAlbumTab::kSaveId);
    }
    EXPECT_EQ(Prompts().back(), "Failed to save the show to disk!");
    EXPECT_TRUE(document_->IsModified());
    EXPECT_EQ(ReadFileBytes(show), before);
    // The photo's movie is back and the page reads the movie again.
    ReadyMovie();
    Poll();
    EXPECT_EQ(Variable("kvState"), "sprite");
    EXPECT_NE(page_->GetSelectedDecoration(), nullptr);
}

// A new show leads back to page 0 and an existing one to page 5. In both cases the closing of the
// show is announced before the page changes, and an unmodified show asks no question.
TEST_F(DecoratePageTest, BackToMenuLeadsWhereTheShowBelongs) {
    const struct {
        bool newShow;
        const char* page;
    } cases[] = {{true, "ShowPage 0 activate"}, {false, "ShowPage 5 activate"}};
    Open(1);
    Press(CDecorateAlbumTab::kSaveId);
    ASSERT_FALSE(document_->IsModified());
    for (const auto& c : cases) {
        document_->SetNewShowFlag(c.newShow);
        window_.calls.clear();
        // Leaving stops the poll timer, so it is started again for each case; otherwise the check
        // below would hold in the second round without proving anything.
        page_->SetTimer(CDecorateAlbumTab::kPollTimerId, 200);
        Press(EditingSideButtons::kBackToMenuId);
        EXPECT_EQ(window_.calls, (std::vector<std::string>{"BroadcastShowClosed", c.page}));
        EXPECT_FALSE(page_->HasTimer(CDecorateAlbumTab::kPollTimerId));
    }
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(DecoratePageTest, AModifiedShowAnsweredNoIsReadAgainFromItsFile) {
    Open(1);
    // This first save puts a show without decorations on disk. Answering No later reads that file
    // again, which is why the count must fall back to 0 although a crown was inserted.
    Press(CDecorateAlbumTab::kSaveId);
    ASSERT_TRUE(Insert(ClipFile("Facial Fun", "Crown")));
    ASSERT_TRUE(document_->IsModified());
    document_->SetNewShowFlag(false);
    environment_.Prompts().SetAnswer(PromptAnswer::No);
    window_.calls.clear();
    Press(EditingSideButtons::kBackToMenuId);
    EXPECT_EQ(window_.closedShows, 1);
    EXPECT_EQ(document_->CountPhotoDecorations(0), 0);
    EXPECT_EQ(window_.calls.back(), "ShowPage 5 activate");
}

// A package holds several variants of a clip. Pressing it opens a dialog at once, where a single
// clip would wait for the mouse to move.
TEST_F(DecoratePageTest, APackageOpensItsDialogAndTheDroppedEntryIsInsertedAsItsVariant) {
    Open(1);
    LoadGallery();
    CDecorationGallery& gallery = *page_->GetGallery();
    const int index = GalleryIndexOf("Glasses");
    ASSERT_GE(index, 0);
    ASSERT_EQ(dynamic_cast<CClipartThumbItem&>(*gallery.GetItem(index)).GetItemCount(), 3);
    const QPoint centre = Flash().mapToGlobal(QPoint(Flash().width() / 2, Flash().height() / 2));
    test::WhenModalOpens([centre](QWidget& modal) {
        auto& package = dynamic_cast<CClipartPackageDlg&>(modal);
        package.OnItemDropped(centre.x(), centre.y(), package.GetEntryList()->GetItem(2), 2);
    });
    const PixelRect cell = gallery.CellRect(index);
    test::SendMouse(gallery, QEvent::MouseButtonPress, {cell.left + 30, cell.top + 30}, Qt::LeftButton);
    ASSERT_EQ(document_->CountPhotoDecorations(0), 1);
    {
        // Loads variant 2, the third counted from 0, straight from the file and compares the movie
        // bytes. This tells the variants apart, which the decoration count alone could not.
        DecorationItem third(nullptr);
        ASSERT_TRUE(third.LoadComponent(ClipFile("Facial Fun", "Glasses"), 2));
        EXPECT_EQ(Decoration(0, 0)->GetComponentMovieBytes(), third.GetComponentMovieBytes());
    }
    // Cancel inserts nothing.
    test::WhenModalOpens([](QWidget& modal) { static_cast<QDialog&>(modal).reject(); });
    test::SendMouse(gallery, QEvent::MouseButtonPress, {cell.left + 30, cell.top + 30}, Qt::LeftButton);
    EXPECT_EQ(document_->CountPhotoDecorations(0), 1);
}

TEST_F(DecoratePageTest, AMovieThatNeverGetsReadyKeepsItsTimerAndThePageWorks) {
    Open(2);
    // The second photo's movie is loaded; its frames never run, so it never says "finish".
    page_->OnItemDoubleClicked(page_->GetStrip()->GetItem(1));
    for (int tick = 0; tick < 5; ++tick) {
        page_->DeliverTimer(CDecorateAlbumTab::kMovieReadyTimerId);
    }
    EXPECT_TRUE(page_->HasTimer(CDecorateAlbumTab::kMovieReadyTimerId));
    // The first photo must still be selectable while the second one's movie is waiting, and the
    // gallery must still change its mode.
    page_->OnItemDoubleClicked(page_->GetStrip()->GetItem(0));
    EXPECT_EQ(page_->GetSelectedPhotoIndex(), 0);
    Press(CDecorateAlbumTab::kSoundModeId);
    EXPECT_EQ(page_->GetCategory(), "Crowd Sound");
    EXPECT_EQ(page_->GetGallery()->GetCount(), 2);
}

TEST_F(DecoratePageTest, SideButtonsLeaveThroughTheMainWindow) {
    Open(1);
    window_.calls.clear();
    Press(EditingSideButtons::kChangePhotoId);
    EXPECT_EQ(window_.calls, std::vector<std::string>{"ShowPage 9 activate"});
    EXPECT_FALSE(page_->HasTimer(CDecorateAlbumTab::kPollTimerId));
    // Leaving replaces the photo's movie by the empty one, which has a single frame.
    EXPECT_EQ(Flash().Player().TotalFrames(), 1);
}

// A timer tick may still arrive after the page is hidden. That tick must stop the poll timer and
// mark the page as not initialised, so that it starts afresh when shown again.
TEST_F(DecoratePageTest, AHiddenPageStopsItsTimers) {
    Open(1);
    page_->hide();
    page_->DeliverTimer(CDecorateAlbumTab::kPollTimerId);
    EXPECT_FALSE(page_->HasTimer(CDecorateAlbumTab::kPollTimerId));
    EXPECT_FALSE(page_->IsInitialised());
}

TEST_F(DecoratePageTest, TheCategoryMenuListsTheFoldersOfTheMode) {
    Open(1);
    // Menu choices count from 1 and 0 picks nothing: this call just collects the entries, and the
    // 4 further down picks "Party", the fourth of them.
    menuChoice = 0;
    ClickLabel(CDecorateAlbumTab::kCategoryLabelId);
    EXPECT_EQ(menuTexts, (std::vector<std::string>{"Animals", "Facial Fun", "Love & Romance", "Party",
                                                   "Special Effect", "Weather"}));
    menuChoice = 4;
    ClickLabel(CDecorateAlbumTab::kCategoryLabelId);
    EXPECT_EQ(page_->GetCategory(), "Party");
    Press(CDecorateAlbumTab::kBubbleModeId);
    // The old entries have to be cleared, as the check that bubble mode opens no menu relies on
    // the list staying empty.
    menuTexts.clear();
    ClickLabel(CDecorateAlbumTab::kCategoryLabelId);
    EXPECT_TRUE(menuTexts.empty());
    EXPECT_FALSE(page_->GetGallery()->HasCaptions());
}

TEST_F(DecoratePageTest, ADecorationDraggedInTheMovieTakesItsNewPlaceAtTheNextPoll) {
    Open(1);
    // The crown is placed so that the control's centre lies on it; the mouse press below has to
    // hit it for the drag to work.
    ASSERT_TRUE(Insert(ClipFile("Facial Fun", "Crown"), 366, 274));
    const DecorationItem& crown = *Decoration(0, 0);
    const float x = crown.GetX();
    const float y = crown.GetY();
    // The stage's centre in the control, then 40 pixels right and 20 down.
    const PixelRect control{0, 0, Flash().width(), Flash().height()};
    const ShownMovieSize shown = ShownMovieSizeIn(control.Width(), control.Height());
    const QPoint centre(control.Width() / 2, control.Height() / 2);
    const QPoint moved = centre + QPoint(40, 20);
    test::SendMouse(Flash(), QEvent::MouseMove, centre, Qt::NoButton);
    test::SendMouse(Flash(), QEvent::MouseButtonPress, centre, Qt::LeftButton);
    // After each press, move and release the clock advances by one frame and the control ticks,
    // because the movie's script handles the mouse as its frames run. Without these steps the
    // press and the release would reach it with no frame in between.
    clock_->Advance(kDecorateTestFrameMilliseconds);
    Flash().OnTick();
    test::SendMouse(Flash(), QEvent::MouseMove, moved, Qt::LeftButton);
    clock_->Advance(kDecorateTestFrameMilliseconds);
    Flash().OnTick();
    test::SendMouse(Flash(), QEvent::MouseButtonRelease, moved, Qt::NoButton);
    clock_->Advance(kDecorateTestFrameMilliseconds);
    Flash().OnTick();
    Poll();
    // Turns control pixels into stage units. If the movie were shown at half the stage's width,
    // the factor would be 2 and 40 pixels would move the crown by 80 units. The tolerance of 3
    // units leaves room for rounding on the way.
    const double stagePerPixel = static_cast<double>(kDecorationStageWidth) / shown.width;
    EXPECT_NEAR(crown.GetX(), x + 40 * stagePerPixel, 3);
    EXPECT_NEAR(crown.GetY(), y + 20 * stagePerPixel, 3);
    EXPECT_TRUE(document_->IsModified());
}

}  // namespace
}  // namespace tarveny
