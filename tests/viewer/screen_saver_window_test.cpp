// A screen saver draws into the window xscreensaver names: a test-started Xvfb, a window of
// the test's own, the viewer started with --screensaver, and the screen read back with xwd.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QThread>

#include <X11/Xlib.h>
#include <signal.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/package/package_format.h"
#include "core/package/show_output_settings.h"
#include "platform/background_process.h"
#include "tests/support/program_request.h"
#include "tests/support/temp_folder.h"
#include "tests/support/virtual_display.h"
#include "tests/viewer/show_packages.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

constexpr int kSaverWindowWidth = 200;
constexpr int kSaverWindowHeight = 100;

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// The colour (0xRRGGBB) at the centre of the test's window, which stands at the screen's
// top-left corner; -1 when the screen cannot be read.
int64_t SaverWindowCentreColour(const test::VirtualDisplay& display) {
    const QImage screen = display.GrabScreen();
    if (screen.isNull()) {
        return -1;
    }
    return static_cast<int64_t>(screen.pixel(kSaverWindowWidth / 2, kSaverWindowHeight / 2) & 0xFFFFFF);
}

TEST(ScreenSaverWindowTest, TheScreenSaverDrawsIntoTheNamedWindow) {
    test::TempFolder temp;
    fs::create_directories(temp.Path() / "show");
    test::WriteShowAnimation(temp.Path() / "show" / "qvmovie.eam", "Lake", test::RedThenGreenMovie());
    test::WriteTestFile(temp.Path() / "viewer-stand-in", "not a program");
    ShowOutputSettings settings;
    const fs::path saver = temp.Path() / "out" / "saver.run";
    test::BuildShowPackage((temp.Path() / "viewer-stand-in").string(), temp.Path() / "show", saver,
                           kScreenSaverPackageKind, settings);

    test::VirtualDisplay display(QSize(320, 240));
    ASSERT_TRUE(display.IsRunning()) << "no Xvfb";
    const std::unique_ptr<Display, DisplayCloser> connection(XOpenDisplay(display.Name().toLocal8Bit().constData()));
    ASSERT_NE(connection, nullptr);
    const Window window = XCreateSimpleWindow(connection.get(), DefaultRootWindow(connection.get()), 0, 0,
                                              kSaverWindowWidth, kSaverWindowHeight, 0, 0, 0x0000FF);
    XMapWindow(connection.get(), window);
    XSync(connection.get(), False);
    ASSERT_EQ(SaverWindowCentreColour(display), 0x0000FF) << "the window before";

    QProcessEnvironment environment = display.Environment();
    environment.insert("XSCREENSAVER_WINDOW", "0x" + QString::number(window, 16));
    environment.remove("TARVENY_VIEWER_SNAPSHOT");
    const fs::path viewerTemporary = temp.Path() / "viewer-tmp";
    fs::create_directories(viewerTemporary);
    environment.insert("TMPDIR", QString::fromStdString(viewerTemporary.string()));
    ProcessRequest request = test::ProgramRequest(TARVENY_TEST_VIEWER, {QString::fromStdString(saver.string()), "--screensaver"});
    request.environment = test::EnvironmentEntries(environment);
    request.output = ProcessOutput::CaptureMerged;
    BackgroundProcess viewer;
    std::string viewerOutput;
    std::optional<ProcessResult> viewerEnd;
    ASSERT_TRUE(viewer.Start(
        request, [&viewerOutput](std::string_view text) { viewerOutput += text; },
        [&viewerEnd](const ProcessResult& result) { viewerEnd = result; }));
    // The show draws red, then green, and starts again: either shows the viewer drew.
    int64_t colour = -1;
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired() && colour != 0xFF0000 && colour != 0x00FF00) {
        QThread::msleep(200);
        colour = SaverWindowCentreColour(display);
    }
    // xscreensaver ends its screen savers with SIGTERM: the viewer ends as after a normal
    // run and leaves nothing in the temporary folder.
    viewer.Signal(SIGTERM);
    const QDeadlineTimer end(30000);
    while (!viewerEnd && !end.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    ASSERT_TRUE(viewerEnd.has_value());
    EXPECT_TRUE(colour == 0xFF0000 || colour == 0x00FF00) << std::hex << colour << "\n" << viewerOutput;
    EXPECT_TRUE(viewerEnd->exitedNormally);
    EXPECT_EQ(viewerEnd->exitCode, 0) << viewerOutput;
    EXPECT_TRUE(fs::is_empty(viewerTemporary));
}

}  // namespace
}  // namespace tarveny
