// A screen saver draws into the window xscreensaver names: a test-started Xvfb, a window of
// the test's own, the viewer started with --screensaver, and the window read back with xwd.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <X11/Xlib.h>

#include <filesystem>
#include <memory>

#include "core/package/package_format.h"
#include "core/package/show_output_settings.h"
#include "tests/support/temp_folder.h"
#include "tests/viewer/show_packages.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

constexpr int kSaverWindowWidth = 200;
constexpr int kSaverWindowHeight = 100;

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// An Xvfb on a free display number, stopped when the object dies.
class VirtualDisplay {
public:
    VirtualDisplay() {
        for (int number = 90 + static_cast<int>(QCoreApplication::applicationPid() % 50); number < 200; ++number) {
            if (fs::exists("/tmp/.X11-unix/X" + std::to_string(number)) ||
                fs::exists("/tmp/.X" + std::to_string(number) + "-lock")) {
                continue;
            }
            name_ = ":" + std::to_string(number);
            server_.start("Xvfb", {QString::fromStdString(name_), "-screen", "0", "320x240x24", "-nolisten", "tcp"});
            server_.waitForStarted(30000);
            const QDeadlineTimer deadline(30000);
            while (!deadline.hasExpired() && server_.state() == QProcess::Running) {
                display_.reset(XOpenDisplay(name_.c_str()));
                if (display_) {
                    return;
                }
                QThread::msleep(100);
            }
            server_.kill();
            server_.waitForFinished();
        }
    }
    ~VirtualDisplay() {
        display_.reset();
        // Ended by a signal it handles, the server removes its lock and socket files.
        server_.terminate();
        if (!server_.waitForFinished(10000)) {
            server_.kill();
            server_.waitForFinished();
        }
    }

    Display* Get() const { return display_.get(); }
    const std::string& Name() const { return name_; }

private:
    QProcess server_;
    std::string name_;
    std::unique_ptr<Display, DisplayCloser> display_;
};

// The colour (0xRRGGBB) at the centre of the window, read with xwd; -1 when unreadable.
int64_t CentreColourWithXwd(const std::string& display, Window window) {
    QProcess xwd;
    xwd.start("xwd", {"-display", QString::fromStdString(display), "-id", QString::number(window), "-silent"});
    if (!xwd.waitForFinished(30000)) {
        return -1;
    }
    const QByteArray dump = xwd.readAllStandardOutput();
    const auto field = [&dump](int offset) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(dump.constData()) + offset;
        return static_cast<uint32_t>(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
    };
    if (dump.size() < 100) {
        return -1;
    }
    // The XWD header: its size, the picture's byte order, bits per pixel, bytes per line and
    // colour count; the pixels follow the colour map of 12-byte entries.
    const uint32_t headerSize = field(0);
    const uint32_t byteOrder = field(28);
    const uint32_t bitsPerPixel = field(44);
    const uint32_t bytesPerLine = field(48);
    const uint32_t colours = field(76);
    const uint64_t offset = headerSize + colours * 12ull + (kSaverWindowHeight / 2) * uint64_t{bytesPerLine} +
                            (kSaverWindowWidth / 2) * 4ull;
    if (bitsPerPixel != 32 || offset + 4 > static_cast<uint64_t>(dump.size())) {
        return -1;
    }
    const auto* pixel = reinterpret_cast<const uint8_t*>(dump.constData()) + offset;
    return byteOrder == 0 ? (pixel[2] << 16 | pixel[1] << 8 | pixel[0]) : (pixel[1] << 16 | pixel[2] << 8 | pixel[3]);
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

    VirtualDisplay display;
    ASSERT_NE(display.Get(), nullptr) << "no Xvfb";
    const Window window = XCreateSimpleWindow(display.Get(), DefaultRootWindow(display.Get()), 0, 0,
                                              kSaverWindowWidth, kSaverWindowHeight, 0, 0, 0x0000FF);
    XMapWindow(display.Get(), window);
    XSync(display.Get(), False);
    ASSERT_EQ(CentreColourWithXwd(display.Name(), window), 0x0000FF) << "the window before";

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", QString::fromStdString(display.Name()));
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("XSCREENSAVER_WINDOW", "0x" + QString::number(window, 16));
    environment.remove("TARVENY_VIEWER_SNAPSHOT");
    const fs::path viewerTemporary = temp.Path() / "viewer-tmp";
    fs::create_directories(viewerTemporary);
    environment.insert("TMPDIR", QString::fromStdString(viewerTemporary.string()));
    QProcess viewer;
    viewer.setProcessEnvironment(environment);
    viewer.start(TARVENY_TEST_VIEWER, {QString::fromStdString(saver.string()), "--screensaver"});
    ASSERT_TRUE(viewer.waitForStarted(30000));
    // The show draws red, then green, and starts again: either shows the viewer drew.
    int64_t colour = -1;
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired() && colour != 0xFF0000 && colour != 0x00FF00) {
        QThread::msleep(200);
        colour = CentreColourWithXwd(display.Name(), window);
    }
    // xscreensaver ends its screen savers with SIGTERM: the viewer ends as after a normal
    // run and leaves nothing in the temporary folder.
    viewer.terminate();
    ASSERT_TRUE(viewer.waitForFinished(30000));
    EXPECT_TRUE(colour == 0xFF0000 || colour == 0x00FF00) << std::hex << colour << "\n"
                                                          << viewer.readAllStandardError().toStdString();
    EXPECT_EQ(viewer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(viewer.exitCode(), 0);
    EXPECT_TRUE(fs::is_empty(viewerTemporary));
}

}  // namespace
}  // namespace tarveny
