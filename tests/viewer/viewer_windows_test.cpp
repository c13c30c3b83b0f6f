// The self-running viewer's windows: the splash and the disc's chooser as the gallery shows
// them, checked at known points at the screen scale the test runs at (1, and 2 as the
// .Scale2 tests), and the keys and clicks each window answers.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "tests/support/gallery_screenshots.h"
#include "tests/ui/keyboard_focus.h"
#include "tests/viewer/show_packages.h"
#include "ui/gallery/gallery_entries.h"
#include "viewer/show_chooser.h"
#include "viewer/show_splash.h"
#include "viewer/show_window.h"

namespace tarveny {
namespace {

constexpr uint32_t kViewerWindowBody = 0xEFEFEF;
constexpr uint32_t kViewerLogo = 0x2C8AE8;
constexpr uint32_t kViewerFirstThumbnail = 0xE88A2C;
constexpr uint32_t kViewerSecondThumbnail = 0x44B03C;
constexpr int kViewerJpegTolerance = 12;

const test::GalleryScreenshotCase kViewerScreenshotCases[] = {
    {"viewer-splash",
     {{{20, 20}, kViewerWindowBody, 2, "the window's body"},
      {{240, 137}, kViewerLogo, 2, "the logo's centre"},
      {{460, 340}, kViewerWindowBody, 2, "nothing in the corner"}}},
    {"viewer-chooser",
     {{{85, 70}, kViewerFirstThumbnail, kViewerJpegTolerance, "the first show's thumbnail"},
      {{255, 70}, kViewerSecondThumbnail, kViewerJpegTolerance, "the second show's thumbnail"},
      {{600, 400}, 0xFFFFFF, 2, "the list's empty part"}}},
};

TEST(ViewerGalleryScreenshotTest, EveryEntryShowsItsLookAtKnownPoints) {
    test::ExpectGalleryScreenshots(kViewerScreenshotCases);
}

TEST(ViewerWindowsTest, EnterPlaysTheCurrentShowOfTheChooser) {
    std::unique_ptr<QWidget> window = FindGalleryEntry("viewer-chooser")->build();
    auto& chooser = dynamic_cast<ShowChooser&>(*window);
    test::ActivateWindow(chooser);
    QSignalSpy chosen(&chooser, &ShowChooser::ShowChosen);
    chooser.setCurrentRow(0);
    QTest::keyClick(&chooser, Qt::Key_Right);
    QTest::keyClick(&chooser, Qt::Key_Return);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.front().front().toString(), QStringLiteral("/media/cdrom/alb_0001.eam"));
}

TEST(ViewerWindowsTest, TheSplashEndsOnceAtAClick) {
    std::unique_ptr<QWidget> window = FindGalleryEntry("viewer-splash")->build();
    auto& splash = dynamic_cast<ShowSplash&>(*window);
    QSignalSpy finished(&splash, &ShowSplash::Finished);
    splash.show();
    QTest::mouseClick(&splash, Qt::LeftButton);
    splash.Finish();
    EXPECT_EQ(finished.size(), 1) << "the timer after a click ends nothing more";
}

TEST(ViewerWindowsTest, EscLeavesTheShowWindow) {
    for (const ShowWindowMode mode : {ShowWindowMode::Program, ShowWindowMode::ScreenSaver}) {
        ShowWindow window(mode);
        ASSERT_TRUE(window.LoadMovie(test::RedThenGreenMovie()));
        EXPECT_EQ(window.StageSize(), QSize(200, 100));
        window.resize(window.StageSize());
        test::ActivateWindow(window);
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
    }
}

}  // namespace
}  // namespace tarveny
