// The decorate page's gallery entries, grabbed at the screen scale the test runs at (the
// ".Scale2" tests run them at 2) and checked at known points: the page's background and
// the box around its movie, the photo in the movie, the rows of the selected decoration's
// controls; the gallery's captions, corner marks and hint; the options dialog's sections.
#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

#include "editing/decorate/record_voice_dlg.h"
#include "editing/decorate_album_tab_dlg.h"
#include "editing/sound_options_dlg.h"
#include "flash/widget/shockwave_flash.h"
#include "platform/folders.h"
#include "tests/support/qt_warnings.h"
#include "tests/support/ui_screenshots.h"
#include "ui/gallery/gallery_entries.h"
#include "ui/mfc/find_descendant.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

// Colours hold red in the low byte, then green, then blue, so RGB(255,100,0) is written 0x0064FF.
constexpr uint32_t kDecorateShotPage = 0xFFFFFE;
constexpr uint32_t kDecorateShotBox = 0xFBF8F3;      // RGB(243,248,251)
constexpr uint32_t kDecorateShotOrange = 0x0064FF;   // RGB(255,100,0)
constexpr uint32_t kDecorateShotMark = 0x3232FF;     // RGB(255,50,50)
constexpr uint32_t kDecorateShotWhite = 0xFFFFFF;
// The upper band of the voice dialog's button pictures, by state.
constexpr uint32_t kVoiceShotStart = 0x6B6BFB;     // 414, red
// Expected on the record button while a recording runs; in the idle and recorded states that
// button shows kVoiceShotStart.
constexpr uint32_t kVoiceShotStop = 0xF6A85A;      // 164, blue
constexpr uint32_t kVoiceShotGo = 0x54BF48;        // 163 and 415, green
constexpr uint32_t kVoiceShotCancel = 0xB89984;    // 260
constexpr uint32_t kVoiceShotDisabled = 0xEAEAEA;  // any picture's disabled state
constexpr uint32_t kVoiceShotNewVoice = 0x4848EF;  // the page's "Record new voice", red
constexpr uint32_t kVoiceShotImport = 0xD78F48;    // the page's "Import", blue

// Compares the three low bytes one by one, so a large difference in one channel is not averaged
// away by the others; the top byte is ignored. The tolerance is inclusive: with 30, a channel of
// 100 accepts 70 to 130.
bool NearColour(uint32_t a, uint32_t b, int tolerance) {
    for (int shift = 0; shift < 24; shift += 8) {
        // The casts to int come before the subtraction because the unsigned difference of a
        // smaller and a larger channel would wrap to a huge value.
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance) {
            return false;
        }
    }
    return true;
}

// Logical pixels of the area whose colour is near the colour.
int CountColour(const QImage& image, QRect logical, uint32_t colour, int tolerance) {
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside, hence <=: a height of 10
    // from top 5 covers rows 5 to 14. One sample is taken per logical pixel, so the callers'
    // thresholds do not grow with the screen scale.
    for (int y = logical.top(); y <= logical.bottom(); ++y) {
        for (int x = logical.left(); x <= logical.right(); ++x) {
            count += NearColour(test::ColorAt(image, QPoint(x, y)), colour, tolerance) ? 1 : 0;
        }
    }
    return count;
}

// A point in the upper band of a button's picture, in the window's logical pixels.
QPoint PictureBandOf(const QWidget& button, QPoint windowOffset) {
    // geometry() counts from the button's parent, so the caller passes that parent's position in
    // the window: page->pos() for buttons on the decorate page, an empty point for buttons placed
    // directly in a dialog.
    return windowOffset + button.geometry().topLeft() + QPoint(6, 7);
}

// GoogleTest constructs the fixture anew for each test, so the program folder is seeded before any
// gallery entry is built.
class DecorateScreenshotTest : public ::testing::Test {
protected:
    DecorateScreenshotTest() { SeedProgramFolder(); }
    std::unique_ptr<QWidget> Build(const std::string& name) {
        const GalleryEntry* entry = FindGalleryEntry(name);
        // An ASSERT cannot be used in a function that returns a value, so an unknown name is
        // recorded here and null is returned; the tests stop on that null with their own
        // ASSERT_NE.
        EXPECT_NE(entry, nullptr) << name;
        return entry != nullptr ? entry->build() : nullptr;
    }
};

TEST_F(DecorateScreenshotTest, EveryEntryOpensAndClosesWithoutAQtWarning) {
    test::QtWarningCollector warnings;
    for (const char* name : {"decorate-page-bubble", "decorate-page-sound", "decorate-page-voice",
                             "decoration-gallery-clipart",
                             "decoration-gallery-bubble", "decoration-gallery-sound", "decoration-gallery-voice",
                             "sound-options-bubble", "sound-options-sound", "sound-options-voice",
                             "record-voice-idle", "record-voice-recording", "record-voice-recorded"}) {
        // The label is set before the entry is built, so that it already names this entry while
        // the window is under construction.
        warnings.SetLabel(name);
        std::unique_ptr<QWidget> window = Build(name);
        ASSERT_NE(window, nullptr);
        window->show();
        // Events are processed after show() and again after close(), so that queued work of both
        // steps runs while the collector is still there to hear it. The window is also destroyed
        // within the loop, before the collector is asked.
        QApplication::processEvents();
        window->close();
        QApplication::processEvents();
    }
    EXPECT_TRUE(warnings.Collected().empty()) << warnings.First();
}

TEST_F(DecorateScreenshotTest, ThePageShowsThePhotoInItsBoxAndTheSelectedDecorationsRows) {
    for (const char* name : {"decorate-page-bubble", "decorate-page-sound"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<QWidget> window = Build(name);
        ASSERT_NE(window, nullptr);
        const QImage picture = test::ShowAndGrab(*window, name);
        // The grab is in device pixels: a 400 by 300 window at scale 2 must give 800 by 600. The
        // logical points probed below rely on this ratio.
        ASSERT_EQ(picture.size(), window->size() * test::ScreenScale());
        auto* page = FindDescendant<CDecorateAlbumTab>(*window);
        ASSERT_NE(page, nullptr);
        // The movie's geometry is relative to the page, while the picture covers the whole window,
        // so the page's position is added.
        const QRect flash = page->GetFlash()->geometry().translated(page->pos());
        // The first two points lie just outside the movie, 5 pixels to its left and 6 below its
        // last row, where the surrounding box must show.
        const test::ColorProbe probes[] = {
            {{flash.left() - 5, flash.center().y()}, kDecorateShotBox, 2, "box left of the movie"},
            {{flash.center().x(), flash.bottom() + 6}, kDecorateShotBox, 2, "box under the movie"},
            {{page->x() + 520, page->y() + 20}, kDecorateShotPage, 2, "page background"},
        };
        EXPECT_TRUE(test::ShowsColors(picture, probes));
        // The drawn photo's sky is in the movie.
        EXPECT_GT(CountColour(picture, flash, 0xEBC887, 40), 200);
        // The comparison goes through std::string because == on two char pointers would compare
        // addresses. The two entries expect opposite rows: text and colour for the bubble, play
        // and loop for the sound; the delete button belongs to both.
        const bool bubble = std::string(name) == "decorate-page-bubble";
        EXPECT_EQ(page->GetDlgItem(CDecorateAlbumTab::kTextEditId)->isVisible(), bubble);
        EXPECT_EQ(page->GetDlgItem(CDecorateAlbumTab::kColor1Id)->isVisible(), bubble);
        EXPECT_EQ(page->GetDlgItem(CDecorateAlbumTab::kPlayId)->isVisible(), !bubble);
        EXPECT_EQ(page->GetDlgItem(CDecorateAlbumTab::kLoopLabelId)->isVisible(), !bubble);
        EXPECT_TRUE(page->GetDlgItem(CDecorateAlbumTab::kDeleteId)->isVisible());
    }
}

TEST_F(DecorateScreenshotTest, InVoiceModeThePageOffersRecordingAndImporting) {
    std::unique_ptr<QWidget> window = Build("decorate-page-voice");
    ASSERT_NE(window, nullptr);
    const QImage picture = test::ShowAndGrab(*window, "decorate-page-voice");
    ASSERT_EQ(picture.size(), window->size() * test::ScreenScale());
    auto* page = FindDescendant<CDecorateAlbumTab>(*window);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetCategory(), "Record Your Voice");
    for (int32_t id : {CDecorateAlbumTab::kRecordNewVoiceId, CDecorateAlbumTab::kImportId}) {
        QWidget* button = page->GetDlgItem(id);
        EXPECT_TRUE(button->isVisible()) << id;
        EXPECT_TRUE(button->isEnabled()) << id;
        // Two pixels are cut from each side to keep the button's edge out of the count; an 80 by
        // 24 button leaves 76 by 20.
        const QRect place = button->geometry().translated(page->pos()).adjusted(2, 2, -2, -2);
        // A button without its picture would let the page's colour through, so less than half the
        // area may match it. For 76 by 20 points that means fewer than 760. Tolerance 3 counts
        // pure white as page colour too.
        EXPECT_LT(CountColour(picture, place, kDecorateShotPage, 3), place.width() * place.height() / 2) << id;
    }
    // The count above proves that something is drawn; these points tell which picture it is.
    const test::ColorProbe pictures[] = {
        {PictureBandOf(*page->GetDlgItem(CDecorateAlbumTab::kRecordNewVoiceId), page->pos()), kVoiceShotNewVoice, 6,
         "record new voice button"},
        {PictureBandOf(*page->GetDlgItem(CDecorateAlbumTab::kImportId), page->pos()), kVoiceShotImport, 6,
         "import button"},
    };
    EXPECT_TRUE(test::ShowsColors(picture, pictures));
    EXPECT_FALSE(page->GetDlgItem(CDecorateAlbumTab::kCategoryLabelId)->isVisible());
}

TEST_F(DecorateScreenshotTest, TheGalleryShowsOrangeCaptionsAndRedMarks) {
    for (const char* name : {"decoration-gallery-clipart", "decoration-gallery-bubble", "decoration-gallery-sound",
                             "decoration-gallery-voice"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<QWidget> window = Build(name);
        ASSERT_NE(window, nullptr);
        const QImage picture = test::ShowAndGrab(*window, name);
        ASSERT_EQ(picture.size(), window->size() * test::ScreenScale());
        // CountColour includes right() and bottom(), so the area must end inside the grab. For a
        // window 400 wide this rectangle covers columns 0 to 398.
        const QRect whole(0, 0, window->width() - 1, window->height() - 1);
        const bool voice = std::string(name) == "decoration-gallery-voice";
        // By now the voice entry has been built, grabbed and checked for size; just the colour
        // counts are skipped.
        if (voice) {
            continue;  // No voice has been saved yet: the gallery is empty.
        }
        const bool captions = std::string(name) != "decoration-gallery-bubble";
        // Comparing with the flag tests both directions: more than 20 orange points where captions
        // are expected, at most 20 in the bubble gallery. The red marks cannot pass as orange,
        // since their green is 50 against 100, beyond the tolerance of 30.
        EXPECT_EQ(CountColour(picture, whole, kDecorateShotOrange, 30) > 20, captions);
        EXPECT_GT(CountColour(picture, whole, kDecorateShotMark, 30), 40);
    }
}

TEST_F(DecorateScreenshotTest, TheOptionsDialogShowsTheSectionsOfItsKind) {
    // Quality is expected for the voice alone, delay for the bubble and the voice.
    const struct {
        const char* name;
        bool quality;
        bool delay;
    } kinds[] = {{"sound-options-bubble", false, true}, {"sound-options-sound", false, false},
                 {"sound-options-voice", true, true}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<QWidget> window = Build(kind.name);
        ASSERT_NE(window, nullptr);
        const QImage picture = test::ShowAndGrab(*window, kind.name);
        ASSERT_EQ(picture.size(), window->size() * test::ScreenScale());
        // A cast to a reference throws std::bad_cast if the entry builds another kind of window,
        // so the test fails here instead of going on with a null pointer.
        auto& dialog = dynamic_cast<CSoundOptionsDlg&>(*window);
        EXPECT_EQ(dialog.GetDlgItem(CSoundOptionsDlg::kQualitySliderId)->isVisible(), kind.quality);
        EXPECT_EQ(dialog.GetDlgItem(CSoundOptionsDlg::kDelayEditId)->isVisible(), kind.delay);
        // This holds for the sound entry too: its delay field is hidden but still contains the
        // text.
        EXPECT_EQ(dialog.GetDlgItemText(CSoundOptionsDlg::kDelayEditId), "3");
    }
}

TEST_F(DecorateScreenshotTest, TheVoiceDialogShowsItsStatesOnWhiteWithTheBoxAroundTheName) {
    // Each row ties a dialog state to its enabled controls and to the picture colour of four
    // buttons. While recording, play, save and cancel are all expected in the disabled colour, and
    // the record button in its stop colour.
    const struct {
        const char* name;
        bool timeShown;
        bool playEnabled;
        bool nameEnabled;
        uint32_t record, play, save, cancel;
    } states[] = {
        {"record-voice-idle", false, false, false, kVoiceShotStart, kVoiceShotDisabled, kVoiceShotDisabled,
         kVoiceShotCancel},
        {"record-voice-recording", true, false, false, kVoiceShotStop, kVoiceShotDisabled, kVoiceShotDisabled,
         kVoiceShotDisabled},
        {"record-voice-recorded", false, true, true, kVoiceShotStart, kVoiceShotGo, kVoiceShotGo, kVoiceShotCancel},
    };
    for (const auto& state : states) {
        SCOPED_TRACE(state.name);
        std::unique_ptr<QWidget> window = Build(state.name);
        ASSERT_NE(window, nullptr);
        const QImage picture = test::ShowAndGrab(*window, state.name);
        ASSERT_EQ(picture.size(), window->size() * test::ScreenScale());
        auto& dialog = dynamic_cast<CRecordVoiceDlg&>(*window);
        // The dialog is itself the grabbed window, so its controls' geometry needs no shift,
        // unlike on the decorate page.
        const QRect edit = dialog.GetDlgItem(CRecordVoiceDlg::kNameEditId)->geometry();
        const QRect cancel = dialog.GetDlgItem(IDCANCEL)->geometry();
        // The first two points lie close to the name field, inside the box drawn around it; the
        // last two lie 12 pixels to the right, where the box must have ended and white begins.
        const test::ColorProbe probes[] = {
            {{edit.left() - 2, edit.center().y()}, kDecorateShotBox, 2, "box left of the name"},
            {{edit.center().x(), edit.bottom() + 3}, kDecorateShotBox, 2, "box under the name"},
            {{edit.right() + 12, edit.center().y()}, kDecorateShotWhite, 2, "background right of the box"},
            {{cancel.right() + 12, cancel.center().y()}, kDecorateShotWhite, 2, "background right of Cancel"},
        };
        EXPECT_TRUE(test::ShowsColors(picture, probes));
        EXPECT_EQ(dialog.GetDlgItem(CRecordVoiceDlg::kTimeLabelId)->isVisible(), state.timeShown);
        EXPECT_EQ(dialog.GetDlgItem(CRecordVoiceDlg::kPlayId)->isEnabled(), state.playEnabled);
        EXPECT_EQ(dialog.GetDlgItem(CRecordVoiceDlg::kNameEditId)->isEnabled(), state.nameEnabled);
        // Each button shows its picture: far more than the white of the background, and
        // the picture of the state.
        for (int32_t id : {CRecordVoiceDlg::kRecordId, CRecordVoiceDlg::kPlayId, CRecordVoiceDlg::kSaveId}) {
            // The disabled picture does not count as white: its channels are 234 against 255, a
            // difference of 21 with a tolerance of 4. So the check also holds for buttons that are
            // disabled in this state.
            const QRect button = dialog.GetDlgItem(id)->geometry().adjusted(2, 2, -2, -2);
            EXPECT_LT(CountColour(picture, button, kDecorateShotWhite, 4), button.width() * button.height() / 2) << id;
        }
        const auto band = [&dialog](int32_t id) { return PictureBandOf(*dialog.GetDlgItem(id), {}); };
        // Cancel is missing from the loop above and is checked here by its band colour.
        const test::ColorProbe pictures[] = {
            {band(CRecordVoiceDlg::kRecordId), state.record, 6, "record button"},
            {band(CRecordVoiceDlg::kPlayId), state.play, 6, "play button"},
            {band(CRecordVoiceDlg::kSaveId), state.save, 6, "save button"},
            {band(IDCANCEL), state.cancel, 6, "cancel button"},
        };
        EXPECT_TRUE(test::ShowsColors(picture, pictures));
    }
}

}  // namespace
}  // namespace tarveny
