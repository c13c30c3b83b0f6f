/*
 * Drives the screen saver dialog with real clicks and key presses, then checks what reached the
 * disk, the profile and the prompts. The fixture points HOME at a folder under the test
 * environment, so the saver configuration is written there instead of in the real home. Tests that
 * press OK share one helper, which arranges the modal dialog's input before running it. Finished
 * packages are unpacked again to read their kind.
 */
#include "output/program/make_screen_saver_dlg.h"

#include <gtest/gtest.h>

#include <QTest>

#include <filesystem>

#include "core/files/program_folders.h"
#include "core/package/movie_packager.h"
#include "core/package/package_format.h"
#include "core/package/show_output_settings.h"
#include "platform/profile.h"
#include "platform/prompt_service.h"
#include "platform/system_ini.h"
#include "tests/support/event_wait.h"
#include "tests/output/web/web_export_fixture.h"
#include "tests/output/web/web_player_files.h"
#include "tests/support/fake_programs.h"
#include "tests/ui/ui_test_support.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSaverNotInstalled =
    "Tarveny installs screen savers into xscreensaver, which is not installed. Install the "
    "xscreensaver package, or choose to make a copy to install later.";

// Returns the kind stored in the package, or the initial -1 if Extract leaves it unset. The checks
// are EXPECTs because an ASSERT cannot be used in a function that returns a value.
int32_t PackageKind(const fs::path& package, const fs::path& folder) {
    fs::create_directories(folder);
    MoviePackager packager;
    ShowOutputSettings read;
    int32_t kind = -1;
    std::string first;
    std::string second;
    EXPECT_TRUE(packager.Extract(package.string(), folder.string(), kind, first, second, read));
    EXPECT_FALSE(read.GetHaveSplash()) << "screen savers show no splash";
    return kind;
}

class MakeScreenSaverDlgTest : public test::WebExportTest {
protected:
    // The old HOME is read in the initialiser list, before the body replaces it. Home() already
    // works here because the base fixture that holds environment_ is constructed first.
    MakeScreenSaverDlgTest() : oldHome_(qgetenv("HOME")) {
        fs::create_directories(Home());
        qputenv("HOME", QByteArray::fromStdString(Home().string()));
    }
    ~MakeScreenSaverDlgTest() override { qputenv("HOME", oldHome_); }

    fs::path Home() const { return environment_.Root() / "home"; }

    // The handler has to be registered before DoModal, which blocks until the dialog closes. A
    // dialog still visible after the work has refused or failed, and Esc closes it so that DoModal
    // can return. Callers thus get IDOK for a finished saver and IDCANCEL for a refusal.
    int32_t MakeThroughTheDialog(CMakeScreenSaverDlg& dialog) {
        test::WhenModalOpens([&dialog](QWidget&) {
            QTest::mouseClick(dialog.GetDlgItem(IDOK), Qt::LeftButton);
            EXPECT_TRUE(test::WaitForBusyWork(dialog));
            if (dialog.isVisible()) {
                test::PressKey(dialog, Qt::Key_Escape);
            }
        });
        return dialog.DoModal();
    }

    QByteArray oldHome_;
};

TEST(ScreenSaverNameTest, NamesAreValidFileNamesOfAtMostSixtyCharacters) {
    // Spaces, colons and both slashes become one underscore each, while the punctuation of the
    // third case is kept. The last case cuts 80 letters to 60.
    const std::pair<std::string, std::string> cases[] = {
        {"Summer at the lake", "Summer_at_the_lake"},
        {"a:b c", "a_b_c"},
        {"$%'-_@~`!(){}", "$%'-_@~`!(){}"},
        {"x/y\\z", "x_y_z"},
        {std::string(80, 'n'), std::string(60, 'n')},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ScreenSaverName(text), expected) << text;
    }
}

TEST_F(MakeScreenSaverDlgTest, ModeOneMakesAScreenSaverProgram) {
    CMakeScreenSaverDlg dialog(nullptr);
    dialog.SetMode(1);
    dialog.SetOutputPath(Exported("lake.exe").string());
    EXPECT_EQ(MakeThroughTheDialog(dialog), IDOK);
    EXPECT_EQ(test::NamesIn(ExportFolder()), std::vector<std::string>{"lake.run"});
    EXPECT_EQ(PackageKind(Exported("lake.run"), environment_.Root() / "unpacked"),
              kScreenSaverPackageKind);
}

TEST_F(MakeScreenSaverDlgTest, ModeZeroInstallsRegistersAndRecordsTheScreenSaver) {
    test::FakePrograms programs;
    programs.Add("xscreensaver", "exit 0");
    // With this command failing, the saver is still installed and the dialog ends with IDOK, but
    // one prompt says that xscreensaver is not running.
    programs.Add("xscreensaver-command", "exit 1");
    CMakeScreenSaverDlg dialog(nullptr);
    dialog.SetName("Lake: at night");
    EXPECT_EQ(MakeThroughTheDialog(dialog), IDOK);
    const fs::path installed = fs::path(GetProgramFolder()) / "ScreenSavers" / "ss-1.run";
    ASSERT_TRUE(fs::exists(installed));
    EXPECT_EQ(PackageKind(installed, environment_.Root() / "unpacked"), kScreenSaverPackageKind);
    EXPECT_EQ(GetInstalledScreenSaver(), installed.string());
    const std::vector<uint8_t> config = test::ReadTestFile(Home() / ".xscreensaver");
    const std::string text(config.begin(), config.end());
    // The colon and the space after it are replaced separately, which gives the two underscores in
    // Lake__at_night.
    EXPECT_NE(text.find("\"Tarveny: Lake__at_night\"  '" + installed.string() + "' --screensaver"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("mode:\t\tone\n"), std::string::npos);
    ASSERT_EQ(Prompts().size(), 1u);
    EXPECT_NE(Prompts().front().find("xscreensaver is not running"), std::string::npos);
    EXPECT_EQ(AppProfile().GetString("ScreenSaver", "Name", ""), "Lake__at_night");
}

TEST_F(MakeScreenSaverDlgTest, WithoutXScreenSaverNothingIsMade) {
    // No program is added to the fakes, so the dialog stops before it creates the ScreenSavers
    // folder or the configuration.
    test::FakePrograms programs(test::FakeProgramsPath::Only);
    CMakeScreenSaverDlg dialog(nullptr);
    EXPECT_EQ(MakeThroughTheDialog(dialog), IDCANCEL) << "left open until Esc";
    EXPECT_EQ(Prompts(), std::vector<std::string>{kSaverNotInstalled});
    EXPECT_FALSE(fs::exists(fs::path(GetProgramFolder()) / "ScreenSavers"));
    EXPECT_FALSE(fs::exists(Home() / ".xscreensaver"));
}

TEST_F(MakeScreenSaverDlgTest, AnEmptyNameIsRefused) {
    CMakeScreenSaverDlg dialog(nullptr);
    dialog.SetName(" ");
    EXPECT_EQ(MakeThroughTheDialog(dialog), IDCANCEL);
    EXPECT_EQ(Prompts(), std::vector<std::string>{"Please enter a name for your screen saver."});
}

TEST_F(MakeScreenSaverDlgTest, CancelWritesThePathFileNameAndName) {
    CMakeScreenSaverDlg dialog(nullptr);
    dialog.SetName("Lake");
    // The path is split when it is stored: the folder goes under Path and lake.run under FileName,
    // even though the dialog is cancelled.
    dialog.SetOutputPath(Exported("lake.run").string());
    test::WhenModalOpens([&dialog](QWidget&) { test::PressKey(dialog, Qt::Key_Escape); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(AppProfile().GetString("ScreenSaver", "Path", ""), ExportFolder().string());
    EXPECT_EQ(AppProfile().GetString("ScreenSaver", "FileName", ""), "lake.run");
    EXPECT_EQ(AppProfile().GetString("ScreenSaver", "Name", ""), "Lake");
}

TEST_F(MakeScreenSaverDlgTest, TheModeChecksShowTheProgramsControls) {
    CMakeScreenSaverDlg dialog(nullptr);
    dialog.EnsureInitialized();
    // isVisible() is true only while the parent window is shown too, so the dialog must be shown
    // before its controls are checked.
    dialog.show();
    EXPECT_FALSE(dialog.GetDlgItem(1925)->isVisible());
    QTest::mouseClick(dialog.GetDlgItem(1921), Qt::LeftButton);
    EXPECT_EQ(dialog.GetMode(), 1);
    EXPECT_TRUE(dialog.GetDlgItem(1925)->isVisible());
    EXPECT_TRUE(dialog.GetDlgItem(1637)->isEnabled());
    QTest::mouseClick(dialog.GetDlgItem(1920), Qt::LeftButton);
    EXPECT_EQ(dialog.GetMode(), 0);
    EXPECT_FALSE(dialog.GetDlgItem(1925)->isVisible());
    dialog.hide();
}

}  // namespace
}  // namespace tarveny
