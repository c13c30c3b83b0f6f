/*
 * Drives the wallpaper page against a fake gsettings program, so a test can set a wallpaper and
 * then read back what the desktop was asked to do. Every test adds two photos and activates the
 * page, which arms a timer for the still. The tests that need the still fire that timer by hand,
 * because the page has nothing to write before it. Setting the wallpaper saves the still in the
 * wallpaper folder and then runs gsettings, whose result decides whether the user sees an error.
 */
#include "output/wallpaper/choose_make_wallpaper_dlg.h"

#include <gtest/gtest.h>

#include <QTest>

#include <filesystem>
#include <fstream>

#include "output/print/print_layout_preview_wnd.h"
#include "output/wallpaper/wallpaper_file.h"
#include "tests/editing/editing_page_fixture.h"
#include "tests/show/document/document_fixtures.h"
#include "tests/support/fake_programs.h"
#include "tests/support/ui_screenshots.h"
#include "ui/controls/picture_check.h"
#include "ui/lists/photo_l_view.h"
#include "ui/lists/slot_thumb_item.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"

namespace tarveny {
namespace {

constexpr uint32_t kWallpaperRed = 0x2020E0;
constexpr uint32_t kWallpaperGreen = 0x20B020;

class ChooseMakeWallpaperDlgTest : public test::EditingPageTest {
protected:
    ChooseMakeWallpaperDlgTest() : page_(nullptr) {
        setenv("XDG_CURRENT_DESKTOP", "GNOME", 1);
        // The script joins its arguments with spaces and appends them as one line per call to
        // calls.log. Its exit code 0 is what the page takes as success.
        programs_.Add("gsettings", "printf '%s\\n' \"$*\" >> '" + programs_.File("calls.log") + "'\nexit 0");
        page_.EnsureInitialized();
        page_.setGeometry(0, 0, 900, 620);
        page_.Layout(0, 0, 900, 620);
    }
    // Keeps the desktop name from reaching later tests in the same process.
    ~ChooseMakeWallpaperDlgTest() override { unsetenv("XDG_CURRENT_DESKTOP"); }

    // Leaves the page active with its still timer armed but no still taken. A failed ASSERT here
    // returns from this helper only, so the calling test runs on.
    void AddPhotosAndActivate() {
        ASSERT_TRUE(document_->AddPhoto(WritePhoto("red.jpg", kWallpaperRed), false, 0));
        ASSERT_TRUE(document_->AddPhoto(WritePhoto("green.jpg", kWallpaperGreen), false, 0));
        AppState::SetWallpaperPageFlag();
        page_.OnActivate();
    }

    // Delivers the still timer at once instead of waiting for it. The first check proves that the
    // page asked for a still, the last that the timer is gone after one delivery and does not take
    // stills over and over.
    void TakeStill() {
        ASSERT_TRUE(page_.HasTimer(CChooseMakeWallpaperDlg::kStillTimerId));
        page_.DeliverTimer(CChooseMakeWallpaperDlg::kStillTimerId);
        EXPECT_FALSE(page_.HasTimer(CChooseMakeWallpaperDlg::kStillTimerId));
    }

    // Passing an error code makes a missing folder give an empty list instead of an exception. The
    // directory order is unspecified, so the tests check that there is exactly one file before
    // they use the first.
    std::vector<std::filesystem::path> WallpaperFiles() const {
        std::vector<std::filesystem::path> files;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(WallpaperFolder(), error)) {
            files.push_back(entry.path());
        }
        return files;
    }

    // Declared before the page, so it is built first and destroyed last: the fake programs outlive
    // the page that may call them.
    test::FakePrograms programs_;
    CChooseMakeWallpaperDlg page_;
};

TEST_F(ChooseMakeWallpaperDlgTest, SetIsDisabledUntilTheFirstStill) {
    AddPhotosAndActivate();
    EXPECT_FALSE(page_.GetDlgItem(CChooseMakeWallpaperDlg::kSetWallpaperId)->isEnabled());
    TakeStill();
    EXPECT_TRUE(page_.HasStill());
    EXPECT_TRUE(page_.GetDlgItem(CChooseMakeWallpaperDlg::kSetWallpaperId)->isEnabled());
    // The still is 4:3: at 732 wide it is 732 * 3 / 4 = 549 high, the size the written file is
    // checked for below.
    EXPECT_EQ(page_.GetPreview()->GetPicture().GetWidth(), 732);
}

TEST_F(ChooseMakeWallpaperDlgTest, CentredIsTheDefaultAndALabelOrItsCheckChooses) {
    AddPhotosAndActivate();
    page_.show();
    EXPECT_EQ(page_.GetPosition(), WallpaperPosition::Centered);
    EXPECT_TRUE(dynamic_cast<CPictureCheck&>(*page_.GetDlgItem(1686)).GetCheck());
    // One click and what must follow: clicking label 1599, for instance, gives Tiled and ticks
    // check 1685. Each row asks for another position than the row before, and the first differs
    // from the default, so no row can pass on leftover state.
    struct Choice {
        int32_t clicked;
        WallpaperPosition position;
        int32_t check;
    };
    // Labels and checks, each clicked with the mouse; only the chosen check shows checked.
    const Choice choices[] = {{1599, WallpaperPosition::Tiled, 1685},     {1684, WallpaperPosition::Stretched, 1684},
                              {1685, WallpaperPosition::Tiled, 1685},     {1602, WallpaperPosition::Centered, 1686},
                              {1597, WallpaperPosition::Stretched, 1684}, {1686, WallpaperPosition::Centered, 1686}};
    for (const Choice& choice : choices) {
        SCOPED_TRACE(choice.clicked);
        QTest::mouseClick(page_.GetDlgItem(choice.clicked), Qt::LeftButton);
        EXPECT_EQ(page_.GetPosition(), choice.position);
        for (int32_t check : {1684, 1685, 1686}) {
            EXPECT_EQ(dynamic_cast<CPictureCheck&>(*page_.GetDlgItem(check)).GetCheck(), check == choice.check)
                << check;
        }
    }
}

TEST_F(ChooseMakeWallpaperDlgTest, ChoosingAPhotoTakesItsStill) {
    AddPhotosAndActivate();
    TakeStill();
    // A click on a photo marks it without selecting it, and hands it to the page.
    page_.OnItemDoubleClicked(page_.GetStrip()->GetItem(1));
    // The chosen photo changes at once, while its still waits for the timer, which must be armed
    // again for the next TakeStill to pass.
    EXPECT_EQ(page_.GetStillPhoto(), 1);
    EXPECT_EQ(page_.GetStrip()->GetFirstSelectedIndex(), 1);
    TakeStill();
    EXPECT_TRUE(page_.HasStill());
}

TEST_F(ChooseMakeWallpaperDlgTest, SetWritesANewPictureEachTimeAndKeepsOnlyTheLast) {
    AddPhotosAndActivate();
    TakeStill();
    page_.OnCommand(CChooseMakeWallpaperDlg::kSetWallpaperId, BN_CLICKED);
    ASSERT_EQ(WallpaperFiles().size(), 1u);
    const std::filesystem::path first = WallpaperFiles()[0];
    Picture written;
    ASSERT_TRUE(written.LoadFile(first.string()));
    EXPECT_EQ(written.GetWidth(), 732);
    EXPECT_EQ(written.GetHeight(), 549);
    // Setting the same still again goes to a file of another name and removes the first, so the
    // count stays at one.
    page_.OnCommand(CChooseMakeWallpaperDlg::kSetWallpaperId, BN_CLICKED);
    ASSERT_EQ(WallpaperFiles().size(), 1u);
    EXPECT_NE(WallpaperFiles()[0], first);
    std::ifstream log(programs_.File("calls.log"));
    const std::string calls((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    // No position was chosen, so the default is sent. The inner single quotes are part of the
    // argument, as gsettings takes a string value in that form.
    EXPECT_NE(calls.find("picture-options 'centered'"), std::string::npos) << calls;
}

TEST_F(ChooseMakeWallpaperDlgTest, AFailedSetSaysSoAndKeepsThePicture) {
    // Replaces the fixture's script, so each gsettings call now fails.
    programs_.Add("gsettings", "exit 4");
    AddPhotosAndActivate();
    TakeStill();
    page_.OnCommand(CChooseMakeWallpaperDlg::kSetWallpaperId, BN_CLICKED);
    // The picture is saved before the desktop is asked and is not taken back on failure, since the
    // message tells the user where to find it.
    ASSERT_EQ(WallpaperFiles().size(), 1u);
    ASSERT_FALSE(Prompts().empty());
    EXPECT_EQ(Prompts().back(), "Unable to set the wallpaper on this desktop.\nThe picture was saved as " +
                                    WallpaperFiles()[0].string());
}

// The still shows unframed on the panel colour, centred in the preview. (The test template's
// stills are blank; the wallpaper road checks a real template's still for its photo.)
TEST_F(ChooseMakeWallpaperDlgTest, Screenshot) {
    AddPhotosAndActivate();
    TakeStill();
    // Loads the thumbnails directly, so that the grab does not depend on when they would load by
    // themselves.
    for (int32_t index = 0; index < page_.GetStrip()->GetCount(); ++index) {
        page_.GetStrip()->GetItem(index)->Load();
    }
    const QImage picture = test::ShowAndGrab(page_, "wallpaper-page");
    // The grab is in device pixels: at scale 2 a 900 by 620 page gives an image of 1800 by 1240.
    EXPECT_EQ(picture.size(), page_.size() * test::ScreenScale());
    const QRect preview = page_.GetPreview()->geometry();
    const Picture& still = page_.GetPreview()->GetPicture();
    // The panel must match exactly. The middle of the preview is compared with the still's own
    // middle pixel within 8, and the two coincide only while the still is centred.
    const test::ColorProbe probes[] = {
        {preview.topLeft() + QPoint(4, 4), CPrintLayoutPreviewWnd::kPanelColor, 0, "panel around the still"},
        {preview.center(), still.GetPixelColor(still.GetWidth() / 2, still.GetHeight() / 2), 8, "the still's centre"}};
    EXPECT_TRUE(test::ShowsColors(picture, probes));
}

}  // namespace
}  // namespace tarveny
