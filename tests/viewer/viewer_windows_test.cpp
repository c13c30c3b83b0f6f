// The self-running viewer's windows: the splash and the disc's chooser as the gallery shows
// them, checked at known points at the screen scale the test runs at (1, and 2 as the
// .Scale2 tests), and the keys and clicks each window answers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "authoring/swf/action_builder.h"
#include "authoring/swf/swf_control_tags.h"

#include "core/package/package_format.h"
#include "core/package/show_output_settings.h"

#include "tests/flash/flash_test_movies.h"
#include "tests/support/gallery_screenshots.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/keyboard_focus.h"
#include "tests/viewer/show_packages.h"
#include "ui/gallery/gallery_entries.h"
#include "viewer/show_chooser.h"
#include "viewer/show_splash.h"
#include "viewer/show_viewer.h"
#include "viewer/show_window.h"

namespace tarveny {
namespace {

constexpr uint32_t kViewerWindowBody = 0xEFEFEF;
constexpr uint32_t kViewerLogo = 0x2C8AE8;
constexpr uint32_t kViewerFirstThumbnail = 0xE88A2C;
constexpr uint32_t kViewerSecondThumbnail = 0x44B03C;
// JPEG is lossy, so a thumbnail's colour may come back slightly changed. Painted colours are held
// to a tolerance of 2 instead.
constexpr int kViewerJpegTolerance = 12;

// Each point gives a position, the colour expected there, the difference allowed and the words
// that describe it.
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
    // A cast to a reference throws if the gallery built another type of window, so the test fails
    // here rather than further on.
    auto& chooser = dynamic_cast<ShowChooser&>(*window);
    test::ActivateWindow(chooser);
    QSignalSpy chosen(&chooser, &ShowChooser::ShowChosen);
    chooser.setCurrentRow(0);
    // The shows lie side by side, so Right moves from row 0 to row 1, and Enter must choose
    // alb_0001.eam.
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
    // Plays the part of the timer that runs out after the click has already ended the splash.
    splash.Finish();
    EXPECT_EQ(finished.size(), 1) << "the timer after a click ends nothing more";
}

// A program's show with a splash, as the program runs it: once the splash ends, the show's
// window is up and its frames go on, and the application still runs (closing the splash,
// the last window, before the show's window was shown ended it).
TEST(ViewerWindowsTest, AProgramsShowPlaysInItsWindowAfterItsSplash) {
    // Both codes differ from 0, which is what the event loop returns when the last window's
    // closing ends the application. The value of exec() thus tells the three endings apart.
    constexpr int kShowPlayed = 7;
    constexpr int kTimedOut = 8;
    test::TempFolder folder;
    const std::filesystem::path show = folder.Path() / "show";
    std::filesystem::create_directories(show);
    test::WriteShowAnimation(show / "qvmovie.eam", "Colours", test::RedThenGreenMovie());
    const std::filesystem::path viewerStandIn = folder.Path() / "viewer";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // package is built from it.
    std::ofstream(viewerStandIn) << "the viewer program";
    ShowOutputSettings settings;
    settings.SetTitle("Colours");
    settings.SetHaveSplash(true);
    settings.SetPlayMode(0);
    const std::filesystem::path package = folder.Path() / "Colours.run";
    test::BuildShowPackage(viewerStandIn.string(), show, package, kProgramPackageKind, settings);

    ShowViewer viewer({QStringLiteral("tarveny-viewer"), QString::fromStdString(package.string())});
    ASSERT_FALSE(viewer.Start().has_value());
    bool splashSeen = false;
    int32_t firstFrame = -1;
    // Becomes null if the window is deleted, so the checks after the event loop do not touch a
    // dead widget.
    QPointer<ShowWindow> played;
    QTimer poll;
    poll.setInterval(10);
    // The windows come and go while the event loop runs, so a timer looks for them every 10 ms. It
    // first ends the splash, then notes the show's frame, and on a later tick takes a different
    // frame as proof that the movie is playing.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* splash = dynamic_cast<ShowSplash*>(widget); splash != nullptr && splash->isVisible()) {
                splashSeen = true;
                splash->Finish();
                // Ending the splash may change which windows exist, so the rest of this list is
                // dropped and the next tick asks for a new one.
                return;
            }
            auto* window = dynamic_cast<ShowWindow*>(widget);
            if (window == nullptr || !window->isVisible()) {
                continue;
            }
            // -1 means that no frame has been noted yet.
            if (firstFrame < 0) {
                firstFrame = window->CurrentFrame();
            } else if (window->CurrentFrame() != firstFrame) {
                played = window;
                QCoreApplication::exit(kShowPlayed);
            }
        }
    });
    poll.start();
    // Bounds the wait: without it, a show that stood still would keep exec() from returning.
    QTimer::singleShot(20000, [] { QCoreApplication::exit(kTimedOut); });
    EXPECT_EQ(QApplication::exec(), kShowPlayed);
    poll.stop();
    EXPECT_TRUE(splashSeen);
    ASSERT_FALSE(played.isNull());
    EXPECT_EQ(played->windowTitle(), QStringLiteral("Colours"));
    // At the movie's size: a window of no size is never put on the screen.
    EXPECT_EQ(played->size(), QSize(200, 100));
    // A widget has no window handle until its native window has been created.
    ASSERT_NE(played->windowHandle(), nullptr);
    EXPECT_TRUE(played->windowHandle()->isVisible());
    played->close();
}

// A screen saver's show starts again once the show is over ("finish" with "0"), not when a
// photo finishes: this movie finishes photo 1 at frame 1, the show at frame 4 (which goes
// back to frame 0 at once), and stops at frame 5.
TEST(ViewerWindowsTest, AScreenSaverStartsItsShowAgainOnlyWhenTheShowIsOver) {
    const SwfRect stage = test::PixelRect(0, 0, 200, 100);
    std::vector<test::FrameTags> frames;
    for (int32_t frame = 0; frame < 6; ++frame) {
        const auto id = static_cast<uint16_t>(frame + 1);
        // Six frames give reds from 0 to 200 in steps of 40, which fit in a byte.
        frames.push_back({test::SolidRectangle(id, stage, SwfRgba{static_cast<uint8_t>(40 * frame), 0, 0, 255}),
                          test::Place(id, id)});
    }
    // Appends the actions to a frame already in the list, so the scripts have to be added before
    // MovieOfFrames is given the frames.
    const auto script = [&frames](int32_t frame, const std::function<void(ActionBuilder&)>& write) {
        ActionBuilder code;
        write(code);
        frames[static_cast<std::size_t>(frame)].push_back(DoAction(code.Finish()));
    };
    script(1, [](ActionBuilder& code) { code.FsCommand("finish", "1"); });
    script(4, [](ActionBuilder& code) { code.FsCommand("finish", "0"); });
    script(5, [](ActionBuilder& code) { code.Stop(); });
    ShowWindow window(ShowWindowMode::ScreenSaver);
    ASSERT_TRUE(window.LoadMovie(test::MovieOfFrames(frames, SwfMovieSettings{.version = 6,
                                                                              .widthPixels = 200,
                                                                              .heightPixels = 100,
                                                                              .framesPerSecond = 30})));
    window.show();
    int32_t highest = 0;
    bool again = false;
    const QDeadlineTimer deadline(10000);
    while (!again && !deadline.hasExpired()) {
        // Runs the event loop while waiting; the movie could not move on otherwise.
        QTest::qWait(5);
        const int32_t frame = window.CurrentFrame();
        // Compares with the highest frame of earlier rounds, so highest is updated only
        // afterwards. With 3 as the highest, a reading of 0 means a new start.
        again = highest >= 3 && frame < highest;
        highest = std::max(highest, frame);
    }
    // Frame 4 goes back at once and is not seen, so 3 is the expected peak. A restart at photo 1
    // would keep the peak below 3, and a show that ran on would reach 5 and stop there.
    EXPECT_EQ(highest, 3) << "the show started again before it was over, or went on past its end";
    EXPECT_TRUE(again);
}

TEST(ViewerWindowsTest, EscLeavesTheShowWindow) {
    for (const ShowWindowMode mode : {ShowWindowMode::Program, ShowWindowMode::ScreenSaver}) {
        ShowWindow window(mode);
        ASSERT_TRUE(window.LoadMovie(test::RedThenGreenMovie()));
        EXPECT_EQ(window.StageSize(), QSize(200, 100));
        // Loading the movie is not relied on to size the window; the test gives it the stage's
        // size before showing it.
        window.resize(window.StageSize());
        test::ActivateWindow(window);
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
    }
}

}  // namespace
}  // namespace tarveny
