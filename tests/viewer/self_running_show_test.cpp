// The self-running show as the user gets it: a ".run" file started as a program (the
// runner, the bundle and the viewer), and the viewer alone on packages of each kind.
#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>

#include <filesystem>
#include <set>
#include <thread>

#include "core/package/package_format.h"
#include "core/package/show_output_settings.h"
#include "platform/process.h"
#include "tests/support/program_request.h"
#include "tests/support/temp_folder.h"
#include "tests/viewer/show_packages.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

// Every path used here hangs off temp_, so the show, the runner's cache and the snapshot stay
// apart from the user's own files and from those of other tests. A test packs a show, starts it as
// a child process with Environment(), then judges the exit code, the image at Png() and the report
// beside it.
class SelfRunningShowTest : public test::TempFolderTest {
protected:
    // The play mode is left untouched here, and the reports that expect "fullscreen: 0" rely on
    // that default.
    SelfRunningShowTest() {
        fs::create_directories(Show());
        settings_.SetTitle("Lake");
        settings_.SetHaveSplash(true);
    }

    fs::path Show() const { return temp_.Path() / "show"; }
    fs::path Cache() const { return temp_.Path() / "cache"; }
    fs::path Png() const { return temp_.Path() / "frame.png"; }

    // Starts from the test's own environment, so PATH and the like still reach the child, and then
    // overrides three variables. XDG_CACHE_HOME moves the runner's cache under temp_, where
    // CacheEntries() finds only what this test unpacked, and the offscreen platform lets the
    // viewer run with no display.
    QProcessEnvironment Environment(int frame) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CACHE_HOME", QString::fromStdString(Cache().string()));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        // The value is the frame number, a colon and the image path, for example "1:" followed by
        // the path of frame.png. The frame decides which picture of the movie the run is to save.
        environment.insert("TARVENY_VIEWER_SNAPSHOT",
                           QString::number(frame) + ':' + QString::fromStdString(Png().string()));
        return environment;
    }

    // A program package of the red-then-green show behind the given viewer program.
    fs::path MakeProgram(const std::string& viewer) {
        // The animation has to be in the folder before the package is built, because the build
        // packs what it finds there. A second call writes the same lake.run again, which lets a
        // test change settings_ and pack anew.
        test::WriteShowAnimation(Show() / "qvmovie.eam", "Lake", test::RedThenGreenMovie());
        const fs::path program = temp_.Path() / "out" / "lake.run";
        test::BuildShowPackage(viewer, Show(), program, kProgramPackageKind, settings_);
        return program;
    }

    // The program gets no arguments, so it has to find both its viewer and its show in its own
    // file.
    test::ProgramRun RunSelfRunning(const fs::path& program, int frame) const {
        return test::RunProgram(QString::fromStdString(program.string()), {}, Environment(frame));
    }

    // Starts the test's viewer directly and hands it the package as an argument. The program at
    // the front of the package is therefore not run, and a plain text file will do in its place.
    test::ProgramRun RunViewer(const fs::path& package) const {
        return test::RunProgram(TARVENY_TEST_VIEWER, {QString::fromStdString(package.string())},
                                Environment(0));
    }

    std::vector<fs::path> CacheEntries() const {
        std::vector<fs::path> entries;
        // The iterator throws if the folder does not exist, so call this only after a start that
        // has unpacked something. The order of entries is unspecified; the tests compare lists
        // only after asserting that there is one entry.
        for (const auto& entry : fs::directory_iterator(Cache() / "tarveny-runner")) {
            entries.push_back(entry.path());
        }
        return entries;
    }

    // Packed into the show by BuildShowPackage, so a change counts only for packages built after
    // it.
    ShowOutputSettings settings_;
};

TEST_F(SelfRunningShowTest, AProgramRendersItsShowsFrame) {
    const fs::path program = MakeProgram(TARVENY_TEST_VIEWER_RUN);
    // Both runs save to the same frame.png. If the second run saved nothing, the red image of the
    // first would remain and the check for green would fail.
    for (const auto& [frame, expected] : {std::pair{0, qRgb(255, 0, 0)}, std::pair{1, qRgb(0, 255, 0)}}) {
        SCOPED_TRACE(frame);
        const test::ProgramRun run = RunSelfRunning(program, frame);
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        const QImage image(QString::fromStdString(Png().string()));
        ASSERT_EQ(image.size(), QSize(200, 100));
        // The point is the middle of the 200 x 100 stage. The mask drops the alpha byte: qRgb(255,
        // 0, 0) is 0xFFFF0000 and is compared as 0xFF0000.
        EXPECT_EQ(image.pixel(100, 50) & 0xFFFFFF, expected & 0xFFFFFF);
    }
    EXPECT_EQ(test::ReportLines(Png()),
              (QStringList{"kind: 1", "title: Lake", "fullscreen: 0", "splash: 1"}));
}

TEST_F(SelfRunningShowTest, ASecondStartReusesTheUnpackedViewer) {
    const fs::path program = MakeProgram(TARVENY_TEST_VIEWER_RUN);
    ASSERT_EQ(RunSelfRunning(program, 0).exitCode, 0);
    const std::vector<fs::path> first = CacheEntries();
    ASSERT_EQ(first.size(), 1u);
    // The folder's name cannot show whether it was unpacked again, since a new unpack of the same
    // bundle gets the same name. An extra file can: it would be gone from a folder written afresh.
    test::WriteTestFile(first.front() / "reuse-mark", "kept");
    ASSERT_EQ(RunSelfRunning(program, 0).exitCode, 0);
    EXPECT_EQ(CacheEntries(), first);
    EXPECT_TRUE(fs::exists(first.front() / "reuse-mark")) << "not unpacked again";
}

TEST_F(SelfRunningShowTest, TwoFirstStartsAtOnceBothSucceed) {
    const fs::path program = MakeProgram(TARVENY_TEST_VIEWER_RUN);
    test::ProgramRun runs[2];
    {
        // Each thread writes its own element of runs, so no lock is needed. The inner block ends
        // the jthreads' lives, which joins them, so both results are complete before they are read
        // below.
        std::jthread first([&] { runs[0] = RunSelfRunning(program, 0); });
        std::jthread second([&] { runs[1] = RunSelfRunning(program, 0); });
    }
    for (const test::ProgramRun& run : runs) {
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    }
    const std::vector<fs::path> entries = CacheEntries();
    ASSERT_EQ(entries.size(), 1u) << "no partial folder is left";
    EXPECT_TRUE(fs::exists(entries.front() / "tarveny-viewer"));
}

TEST_F(SelfRunningShowTest, ATruncatedProgramExitsWithAMessage) {
    const fs::path program = MakeProgram(TARVENY_TEST_VIEWER_RUN);
    // Only the tail is cut. The runner at the front stays whole, so the program still starts and
    // can report the damage itself.
    fs::resize_file(program, fs::file_size(program) - 3);
    const test::ProgramRun run = RunSelfRunning(program, 0);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.errors.contains("damaged or truncated")) << run.errors.toStdString();
    EXPECT_FALSE(fs::exists(Png()));
}

// What the bundle leaves to the desktop, as the gathering leaves it out.
bool IsDesktopLibrary(const QString& name) {
    // The pattern is tied to the start of the name but mostly not to its end, so "libm\.so" takes
    // libm.so.6 and "libGL" also takes libGLX.so.0. "libX11\.so" does not take libX11-xcb.so.1,
    // which is why that one has its own entry.
    static const QRegularExpression desktop(
        "^(ld-linux|libc\\.so|libm\\.so|libdl\\.so|libpthread\\.so|librt\\.so|libresolv\\.so|"
        "libutil\\.so|libGL|libEGL|libOpenGL|libdrm\\.so|libgbm\\.so|libX11\\.so|"
        "libX11-xcb\\.so|libxcb\\.so\\.1$|libfontconfig\\.so|libfreetype\\.so|libdbus-1\\.so|"
        "libsystemd\\.so|linux-vdso)");
    return desktop.match(name).hasMatch();
}

// The path is the word "not" when ldd reports "not found", which the bundle test checks for.
struct ResolvedLibrary {
    QString name;
    QString path;
};

// What ldd resolves for a file, with the bundle as the library path.
std::vector<ResolvedLibrary> ResolvedLibraries(const fs::path& file, const fs::path& bundle) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The loader searches this folder before the system's default ones, so a library present in
    // both places counts as the bundle's.
    environment.insert("LD_LIBRARY_PATH", QString::fromStdString(bundle.string()));
    ProcessRequest ldd = test::ProgramRequest("ldd", {QString::fromStdString(file.string())});
    ldd.environment = test::EnvironmentEntries(environment);
    ldd.output = ProcessOutput::Capture;
    ldd.timeLimit = std::chrono::seconds(30);
    const ProcessResult result = RunProcess(ldd);
    EXPECT_TRUE(result.exitedNormally);
    std::vector<ResolvedLibrary> libraries;
    for (const QString& line : QString::fromStdString(result.standardOutput).split('\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.trimmed().split(' ');
        // "libm.so.6 => /lib/libm.so.6 (0x...)" splits into name, arrow, path and address, so the
        // path is part 2. The loader's line, "/lib64/ld-linux-x86-64.so.2 (0x...)", has no arrow;
        // its first word then serves as the path, and the file name of that word as the name.
        const bool arrow = parts.size() >= 3 && parts[1] == "=>";
        libraries.push_back({QString::fromStdString(fs::path(parts.front().toStdString()).filename().string()),
                             arrow ? parts[2] : parts.front()});
    }
    return libraries;
}

TEST_F(SelfRunningShowTest, EveryBundledLibraryResolvesInsideTheBundleOrToTheDesktop) {
    const fs::path program = MakeProgram(TARVENY_TEST_VIEWER_RUN);
    // This start is made for its side effect: it unpacks the bundle into the cache, where its
    // files can be examined one by one.
    ASSERT_EQ(RunSelfRunning(program, 0).exitCode, 0);
    const fs::path bundle = CacheEntries().front();
    const QString inside = QString::fromStdString(bundle.string());
    // Names found outside the bundle that are not on the desktop list. Each must turn up below as
    // a dependency of a desktop library, or the test fails.
    std::set<QString> outside;
    // Kept as paths rather than names, because the second pass gives them to ldd, which needs a
    // file to open.
    std::set<QString> desktopPaths;
    for (const auto& entry : fs::directory_iterator(bundle)) {
        for (const ResolvedLibrary& library : ResolvedLibraries(entry.path(), bundle)) {
            SCOPED_TRACE(entry.path().filename().string() + ": " + library.name.toStdString());
            EXPECT_NE(library.path, "not") << "not found";
            if (library.path.startsWith(inside)) {
                continue;
            }
            (IsDesktopLibrary(library.name) ? desktopPaths : outside).insert(
                IsDesktopLibrary(library.name) ? library.path : library.name);
        }
    }
    // The rest outside the bundle come with the desktop's own libraries.
    std::set<QString> desktopDependencies;
    // One pass is enough, since ldd lists indirect dependencies as well as direct ones.
    for (const QString& path : desktopPaths) {
        for (const ResolvedLibrary& library : ResolvedLibraries(path.toStdString(), bundle)) {
            desktopDependencies.insert(library.name);
        }
    }
    for (const QString& name : outside) {
        EXPECT_TRUE(desktopDependencies.count(name) == 1) << name.toStdString();
    }
    // Without this, an ldd that printed nothing would leave the sets empty and let the loops above
    // pass with nothing checked.
    EXPECT_FALSE(desktopPaths.empty());
    // Qt loads its platform plugins at run time, so ldd on the viewer does not name them. Their
    // presence has to be checked by file.
    EXPECT_TRUE(fs::exists(bundle / "libqxcb.so"));
    EXPECT_TRUE(fs::exists(bundle / "libqoffscreen.so"));
    EXPECT_TRUE(fs::exists(bundle / "libQt6Core.so.6"));
}

// Video files, the online service and stored passwords stay with the program: their
// libraries would make the self-running viewer nearly three times its size.
TEST_F(SelfRunningShowTest, TheViewerCarriesNoVideoNetworkOrPasswordLibrary) {
    static const QRegularExpression programOnly("^(libavcodec|libavformat|libavutil|libswscale|"
                                                "libcurl|libsodium)\\.so");
    std::set<QString> names;
    for (const ResolvedLibrary& library : ResolvedLibraries(TARVENY_TEST_VIEWER, temp_.Path())) {
        EXPECT_FALSE(programOnly.match(library.name).hasMatch()) << library.name.toStdString();
        names.insert(library.name);
    }
    // A library the viewer must have shows that ldd really listed something, so the absences
    // checked above mean what they say.
    EXPECT_EQ(names.count("libQt6Widgets.so.6"), 1u);
    // 40u << 20 is 41,943,040 bytes, or 40 MiB, which leaves some room above the usual size.
    EXPECT_LT(fs::file_size(TARVENY_TEST_VIEWER_RUN), 40u << 20) << "it costs about 30 MB";
}

// The settings to pack, and the two report lines the viewer must write for them.
struct ViewerBrandingCase {
    int32_t playMode;
    bool haveSplash;
    const char* fullScreenLine;
    const char* splashLine;
};

TEST_F(SelfRunningShowTest, PlayModeAndSplashComeFromTheSettings) {
    const ViewerBrandingCase cases[] = {
        {0, true, "fullscreen: 0", "splash: 1"},
        {1, true, "fullscreen: 1", "splash: 1"},
        {1, false, "fullscreen: 1", "splash: 0"},
    };
    test::WriteTestFile(temp_.Path() / "viewer-stand-in", "not a program");
    for (const ViewerBrandingCase& testCase : cases) {
        SCOPED_TRACE(testCase.fullScreenLine + std::string(", ") + testCase.splashLine);
        settings_.SetPlayMode(testCase.playMode);
        settings_.SetHaveSplash(testCase.haveSplash);
        // The settings travel inside the package, so each case has to be packed again after they
        // change.
        const fs::path package = MakeProgram((temp_.Path() / "viewer-stand-in").string());
        const test::ProgramRun run = RunViewer(package);
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_EQ(test::ReportLines(Png()),
                  (QStringList{"kind: 1", "title: Lake", testCase.fullScreenLine, testCase.splashLine}));
    }
}

TEST_F(SelfRunningShowTest, ADiscViewerListsTheShowsBesideIt) {
    const fs::path disc = temp_.Path() / "disc";
    fs::create_directories(disc);
    test::WriteShowAnimation(disc / "alb_0000.eam", "Summer", test::RedThenGreenMovie());
    test::WriteShowAnimation(disc / "alb_0001.eam", "Winter", test::RedThenGreenMovie());
    test::WriteTestFile(temp_.Path() / "viewer-stand-in", "not a program");
    // Show() is still empty here: the two animations lie in the disc folder next to the package,
    // so the titles in the report can only come from there.
    test::BuildShowPackage((temp_.Path() / "viewer-stand-in").string(), Show(),
                           disc / "tarveny-viewer.run", kDiscPackageKind, settings_);
    const test::ProgramRun run = RunViewer(disc / "tarveny-viewer.run");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(test::ReportLines(Png()), (QStringList{"kind: 0", "shows: Summer|Winter"}));
}

TEST_F(SelfRunningShowTest, AScreenSaverStartedPlainlyOffersToInstallItself) {
    test::WriteTestFile(temp_.Path() / "viewer-stand-in", "not a program");
    test::WriteShowAnimation(Show() / "qvmovie.eam", "Lake", test::RedThenGreenMovie());
    const fs::path saver = temp_.Path() / "out" / "saver.run";
    test::BuildShowPackage((temp_.Path() / "viewer-stand-in").string(), Show(), saver,
                           kScreenSaverPackageKind, settings_);
    const test::ProgramRun run = RunViewer(saver);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(test::ReportLines(Png()), (QStringList{"kind: 2", "offer: install Lake"}));
    // RunViewer passes only the package and asks for frame 0, so this start is written out: it
    // adds the switch and asks for frame 1, the green one.
    EXPECT_EQ(test::RunProgram(TARVENY_TEST_VIEWER,
                               {QString::fromStdString(saver.string()), "--screensaver"},
                               Environment(1)).exitCode,
              0);
    // The second run has replaced the first one's report. The packed settings ask for a splash,
    // yet a screen saver's show must report none.
    EXPECT_EQ(test::ReportLines(Png()),
              (QStringList{"kind: 2", "title: Lake", "fullscreen: 0", "splash: 0"}));
    EXPECT_EQ(QImage(QString::fromStdString(Png().string())).pixel(100, 50) & 0xFFFFFF, 0x00FF00u);
}

TEST_F(SelfRunningShowTest, AFileThatIsNoPackageIsRefused) {
    test::WriteTestFile(temp_.Path() / "plain.run", "just text");
    const test::ProgramRun run = RunViewer(temp_.Path() / "plain.run");
    // A definite code tells a refusal from a run that did not finish, for which RunProgram leaves
    // -1.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.errors.contains("damaged")) << run.errors.toStdString();
}

}  // namespace
}  // namespace tarveny
