// The programs as a user starts them, each on an X server of its test's own: the program
// with a show file, a self-running program and a screen saver made by the program's own
// making, and a data disc's play.sh from the disc image as xorriso extracts it. They are
// looked at from outside only: xwininfo for their windows, xwd for the screen, two
// pictures a little apart for the movie's frames. Each test ends what it started.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcessEnvironment>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/package/compression_settings.h"
#include "core/package/movie_packager.h"
#include "core/package/package_format.h"
#include "core/package/show_output_settings.h"
#include "output/program/self_running_show.h"
#include "platform/cd/xorriso_cd_writer.h"
#include "platform/folders.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "show/document/quintaloe_doc.h"
#include "tests/show/document/document_fixtures.h"
#include "tests/support/test_environment.h"
#include "tests/support/virtual_display.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOutsideTemplate = "Elegant/Stars_Highlight";
constexpr const char* kOutsideMainWindowTitle = "Tarveny 1.0";
// Unpacking the viewer's bundle on a loaded machine takes a while.
constexpr std::chrono::seconds kOutsideWindowLimit(90);
constexpr std::chrono::seconds kOutsideFramesLimit(30);
// A share of the window's pixels that only a moving movie changes.
constexpr double kOutsideMovedShare = 0.002;

// The events of one write of the disc image.
class ImageWriteEvents final : public CdWriterEvents {
public:
    void OnWriteProgress(int64_t, int64_t) override {}
    void OnDone() override { End("done"); }
    void OnWriteCancelled() override { End("cancelled"); }
    void OnEraseDone() override {}
    void OnWriteError(const std::string& message) override { End("error: " + message); }

    std::string outcome;
    QEventLoop loop;

private:
    void End(const std::string& text) {
        outcome = text;
        loop.quit();
    }
};

// A saved show of three photos on the starry theme template, in a fresh environment whose
// folders the started programs share; the welcome box and the tips are off.
class FromOutsideTest : public test::EnvironmentTest {
protected:
    FromOutsideTest() {
        AppProfile().SetInt("Settings", "Welcome", 0);
        AppProfile().SetInt("Settings", "Tips", 0);
        EXPECT_TRUE(SeedProgramFolder());
        show_ = std::make_unique<QuintaloeDoc>();
        show_->CreateNew("Family", 3, false);
        EXPECT_TRUE(show_->LoadNewTemplate(kOutsideTemplate));
        show_->SetTitle("Starry night");
        const fs::path photos = environment_.DocumentsFolder();
        const uint32_t colours[] = {0x2060E0, 0x20C040, 0xE03080};
        for (std::size_t index = 0; index < std::size(colours); ++index) {
            const std::string photo = (photos / ("photo" + std::to_string(index) + ".jpg")).string();
            EXPECT_TRUE(show_->AddPhoto(test::WriteColourJpeg(photo, 640, 480, colours[index]), false, 0));
        }
        showPath_ = (photos / "Starry night.qvm").string();
        EXPECT_TRUE(show_->Save2(showPath_, nullptr, "Saving"));
    }

    QProcessEnvironment ProgramEnvironment() const {
        QProcessEnvironment environment = display_.Environment();
        environment.insert(QStringLiteral("TARVENY_AUDIO"), QStringLiteral("null"));
        environment.remove(QStringLiteral("TARVENY_VIEWER_SNAPSHOT"));
        environment.remove(QStringLiteral("XSCREENSAVER_WINDOW"));
        return environment;
    }

    // Waits for a viewable window that the test accepts.
    test::DisplayWindow WaitForWindow(const std::function<bool(const test::DisplayWindow&)>& wanted) const {
        test::DisplayWindow found;
        test::PollUntil(
            [&] {
                for (const test::DisplayWindow& window : display_.Windows()) {
                    if (window.viewable && wanted(window)) {
                        found = window;
                        return true;
                    }
                }
                return false;
            },
            kOutsideWindowLimit);
        return found;
    }

    // Every window of the display, for a failure's message.
    std::string DescribeWindows() const {
        std::string text;
        for (const test::DisplayWindow& window : display_.Windows()) {
            const QRect& place = window.geometry;
            text += "\n  \"" + window.name.toStdString() + "\" " + std::to_string(place.width()) + "x" +
                    std::to_string(place.height()) + "+" + std::to_string(place.x()) + "+" + std::to_string(place.y()) +
                    (window.viewable ? " viewable" : " unmapped");
        }
        return text;
    }

    // True when the window's part of the screen changes, as a playing movie changes it.
    bool FramesChange(const test::DisplayWindow& window) const {
        const QImage first = display_.GrabScreen();
        if (first.isNull()) {
            return false;
        }
        return test::PollUntil(
            [&] {
                return test::ShareOfChangedPixels(first, display_.GrabScreen(), window.geometry) >
                       kOutsideMovedShare;
            },
            kOutsideFramesLimit);
    }

    // A package of the show, made as the program makes one.
    std::string MakePackage(int32_t kind, const std::string& title, bool splash) {
        ShowOutputSettings settings;
        settings.SetTitle(title);
        settings.SetHaveSplash(splash);
        settings.SetPlayMode(0);
        const std::string path = (environment_.DocumentsFolder() / (title + ".run")).string();
        EXPECT_EQ(MakeSelfRunningShow(*show_, kind, CompressionSettings{}, settings, path, nullptr),
                  SelfRunningResult::Made);
        return path;
    }

    test::VirtualDisplay display_;
    std::unique_ptr<QuintaloeDoc> show_;
    std::string showPath_;
};

TEST_F(FromOutsideTest, TheProgramStartedWithAShowPlaysItInItsPlayer) {
    ASSERT_TRUE(display_.IsRunning());
    test::StartedProgram program(QStringLiteral(TARVENY_OUTSIDE_PROGRAM), {QString::fromStdString(showPath_)},
                                 ProgramEnvironment());
    const test::DisplayWindow window =
        WaitForWindow([](const test::DisplayWindow& found) { return found.name == kOutsideMainWindowTitle; });
    ASSERT_NE(window.id, 0u) << program.Errors().toStdString();
    EXPECT_GE(window.geometry.width(), 640);
    EXPECT_TRUE(FramesChange(window)) << program.Errors().toStdString();
    EXPECT_TRUE(program.IsRunning());
}

TEST_F(FromOutsideTest, AProgramMadeByTheProgramShowsItsSplashThenPlaysTheShow) {
    ASSERT_TRUE(display_.IsRunning());
    const std::string made = MakePackage(kProgramPackageKind, "Starry program", true);
    test::StartedProgram program(QString::fromStdString(made), {}, ProgramEnvironment());
    const test::DisplayWindow splash =
        WaitForWindow([](const test::DisplayWindow& found) { return found.name == "Starry program"; });
    ASSERT_NE(splash.id, 0u) << program.Errors().toStdString();
    const test::DisplayWindow show = WaitForWindow([&splash](const test::DisplayWindow& found) {
        return found.name == "Starry program" && found.id != splash.id;
    });
    ASSERT_NE(show.id, 0u) << "no show window after the splash; running: " << program.IsRunning()
                           << DescribeWindows() << "\n" << program.Errors().toStdString();
    EXPECT_FALSE(display_.ViewableWindow("Starry program").id == splash.id) << "the splash stays";
    EXPECT_TRUE(FramesChange(show)) << program.Errors().toStdString();
    EXPECT_TRUE(program.IsRunning());
}

TEST_F(FromOutsideTest, TheDiscsPlayScriptFromItsImagePlaysTheShow) {
    ASSERT_TRUE(display_.IsRunning());
    // The disc's files as the CD page lays them out: the show, the viewer and its starters.
    const fs::path disc = environment_.Root() / "disc";
    const fs::path work = environment_.Root() / "disc-work";
    fs::create_directories(disc);
    fs::create_directories(work / "empty");
    ASSERT_TRUE(show_->WriteExportedAnim((disc / "alb_0000.eam").string()));
    const fs::path tools = fs::path(ShippedContentFolder()) / "CDTools";
    for (const char* starter : {"play.sh", "autorun.sh"}) {
        fs::copy_file(tools / starter, disc / starter);
    }
    ShowOutputSettings settings;
    settings.SetTitle("Starry disc");
    settings.SetPlayMode(0);
    MoviePackager packager;
    ASSERT_TRUE(packager.Build(SelfRunningViewerPath(), (work / "empty").string(), (disc / "tarveny-viewer.run").string(),
                               kDiscPackageKind, work.string(), "", "", settings));
    fs::permissions(disc / "tarveny-viewer.run", fs::perms::owner_all | fs::perms::group_read |
                                                     fs::perms::group_exec | fs::perms::others_read |
                                                     fs::perms::others_exec);

    // Written to an image by the program's disc writer, then extracted again by xorriso.
    const fs::path image = environment_.Root() / "Starry disc.iso";
    XorrisoCdWriter writer;
    ImageWriteEvents events;
    writer.SetEvents(&events);
    ASSERT_TRUE(writer.SelectImageFile(image.string()));
    writer.ClearLayout();
    ASSERT_TRUE(writer.AddFolder(disc.string()));
    writer.SetVolumeTitle("Starry disc");
    ASSERT_TRUE(writer.StartWrite());
    QTimer::singleShot(120000, &events.loop, [&events] { events.loop.quit(); });
    events.loop.exec();
    ASSERT_EQ(events.outcome, "done");
    const fs::path extracted = environment_.Root() / "extracted";
    ProcessRequest extraction;
    extraction.program = "xorriso";
    extraction.arguments = {"-osirrox", "on", "-indev", image.string(), "-extract", "/", extracted.string()};
    extraction.timeLimit = std::chrono::seconds(60);
    ASSERT_TRUE(RunProcess(extraction).exitedNormally);
    ASSERT_TRUE(fs::exists(extracted / "play.sh"));

    test::StartedProgram play(QString::fromStdString((extracted / "play.sh").string()), {}, ProgramEnvironment(),
                              QString::fromStdString(extracted.string()));
    const test::DisplayWindow window =
        WaitForWindow([](const test::DisplayWindow& found) { return found.name == "Starry disc"; });
    ASSERT_NE(window.id, 0u) << "running: " << play.IsRunning() << DescribeWindows() << "\n"
                             << play.Errors().toStdString();
    EXPECT_GE(window.geometry.width(), 300);
    EXPECT_TRUE(FramesChange(window)) << play.Errors().toStdString();
}

TEST_F(FromOutsideTest, TheScreenSaverFillsTheScreenAndPlays) {
    ASSERT_TRUE(display_.IsRunning());
    const std::string made = MakePackage(kScreenSaverPackageKind, "Starry saver", false);
    test::StartedProgram saver(QString::fromStdString(made), {QStringLiteral("--screensaver")}, ProgramEnvironment());
    const QRect screen(QPoint(0, 0), display_.ScreenSize());
    const test::DisplayWindow window =
        WaitForWindow([&screen](const test::DisplayWindow& found) { return found.geometry == screen; });
    ASSERT_NE(window.id, 0u) << DescribeWindows() << "\n" << saver.Errors().toStdString();
    EXPECT_TRUE(FramesChange(window)) << saver.Errors().toStdString();
}

}  // namespace
}  // namespace tarveny
