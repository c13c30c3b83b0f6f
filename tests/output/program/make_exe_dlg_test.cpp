/*
 * Makes self-running programs through the real dialog, then opens or runs the result to see that
 * the choices arrived in it. MakeThroughTheDialog sets the path, clicks OK inside the modal loop
 * and waits for the worker; ExtractMadeProgram reads the package back, and RunMadeProgram starts
 * it as a process. The tests share the profile, the prompts and the export folder that the fixture
 * provides, so stored settings have to be written before the dialog that reads them is used.
 * Further tests cover the overwrite question, the tip and cancelling.
 */
#include "output/program/make_exe_dlg.h"
#include "output/program/make_screen_saver_dlg.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QProcessEnvironment>
#include <QTest>
#include <QToolTip>

#include <filesystem>
#include <fstream>

#include "core/package/exported_animation.h"
#include "core/package/movie_packager.h"
#include "core/package/package_format.h"
#include "core/package/show_output_settings.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/prompt_service.h"
#include "tests/support/event_wait.h"
#include "tests/output/web/movie_sounds.h"
#include "tests/output/web/web_export_fixture.h"
#include "tests/output/web/web_player_files.h"
#include "tests/support/fake_programs.h"
#include "tests/support/program_request.h"
#include "tests/ui/ui_test_support.h"
#include "ui/dialogs/confirm_dlg.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

// Compared with the recorded prompts as whole texts, so a change of wording in the dialog has to
// be made here too.
constexpr const char* kExeOpenFolder =
    "Finish creating executable file.\nDo you want to open the folder now?";
constexpr const char* kExeOverwrite = "A file with the same name already exist.\n\nOverwrite?";

class MakeExeDlgTest : public test::WebExportTest {
protected:
    // Runs before each test and keeps the tip from opening as a second modal window; the test of
    // the tip stores its own value over it.
    MakeExeDlgTest() { AppProfile().SetInt("MakeEXE", "Tips", 0); }

    // Runs the dialog on the output path, clicking OK once it is open; then, once the making
    // on its worker has ended, unless it closed, Esc. Gives the dialog's result.
    int32_t MakeThroughTheDialog(CMakeExeDlg& dialog, const fs::path& outputPath) {
        dialog.SetOutputPath(outputPath.string());
        // Has to be set up before DoModal, which returns only when the dialog has closed; the
        // clicks happen inside its loop.
        test::WhenModalOpens([&dialog](QWidget&) {
            QTest::mouseClick(dialog.GetDlgItem(IDOK), Qt::LeftButton);
            EXPECT_TRUE(test::WaitForBusyWork(dialog));
            // A successful making closes the dialog by itself. When it was refused or cancelled
            // the dialog stays open, and without Esc here DoModal would not return.
            if (dialog.isVisible()) {
                test::PressKey(dialog, Qt::Key_Escape);
            }
        });
        return dialog.DoModal();
    }

    // Extracts the program made into "unpacked"; gives its package kind, -1 when it is none.
    int32_t ExtractMadeProgram(const fs::path& program, ShowOutputSettings& read) {
        fs::create_directories(Unpacked());
        MoviePackager packager;
        // Starts at -1, so a program that holds no package gives a kind that matches no real one.
        // The two strings are needed for the call but not looked at.
        int32_t kind = -1;
        std::string first;
        std::string second;
        EXPECT_TRUE(packager.Extract(program.string(), Unpacked().string(), kind, first, second, read));
        return kind;
    }
    fs::path Unpacked() const { return environment_.Root() / "unpacked"; }

    // Starts the program made with the viewer's test hook; gives its report lines.
    QStringList RunMadeProgram(const fs::path& program) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Gives the program a cache folder of its own under the test's root, apart from the one
        // the dialog works in.
        environment.insert("XDG_CACHE_HOME", QString::fromStdString((environment_.Root() / "run-cache").string()));
        // Qt's offscreen platform lets the viewer run without a display.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        const fs::path png = environment_.Root() / "frame.png";
        environment.insert("TARVENY_VIEWER_SNAPSHOT", "0:" + QString::fromStdString(png.string()));
        ProcessRequest request;
        request.program = program.string();
        request.environment = test::EnvironmentEntries(environment);
        request.output = ProcessOutput::CaptureWithErrors;
        // Ends a viewer that does not exit by itself; the timedOut check then fails, so the test
        // does not wait without end.
        request.timeLimit = std::chrono::seconds(60);
        const ProcessResult result = RunProcess(request);
        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.exitCode, 0) << result.standardError;
        EXPECT_TRUE(fs::exists(png));
        // The report lies beside the picture, under the picture's full name with .txt added:
        // frame.png.txt.
        std::ifstream report(png.string() + ".txt");
        QStringList lines;
        for (std::string line; std::getline(report, line);) {
            lines << QString::fromStdString(line);
        }
        return lines;
    }
};

// The name asked for is lake.exe, but the file made is lake.run, and it must be the sole file in
// the folder. The profile keeps the name as it was asked for, lake.exe.
TEST_F(MakeExeDlgTest, OkMakesAnExecutableProgramThatPlaysTheShow) {
    CMakeExeDlg dialog(nullptr);
    EXPECT_EQ(MakeThroughTheDialog(dialog, Exported("lake.exe")), IDOK);
    EXPECT_EQ(Prompts(), std::vector<std::string>{kExeOpenFolder});
    EXPECT_EQ(test::NamesIn(ExportFolder()), std::vector<std::string>{"lake.run"});
    // Without the owner's execute permission the file could not be started, however good its
    // contents.
    EXPECT_NE(fs::status(Exported("lake.run")).permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_EQ(RunMadeProgram(Exported("lake.run")),
              (QStringList{"kind: 1", "title: my show!", "fullscreen: 0", "splash: 1"}));
    EXPECT_EQ(AppProfile().GetString("Exe", "FileName", ""), "lake.exe");
    EXPECT_EQ(AppProfile().GetString("Exe", "Path", ""), ExportFolder().string());
    // The making's working folder must be gone once the dialog has closed.
    EXPECT_FALSE(fs::exists(environment_.CacheFolder() / "tarveny" / "TarvenyTemp" / "arc"));
}

// The path fields of the program and screen saver dialogs take no typing (Browse chooses
// the path): a key typed there says so at once, and the path stays as it was.
TEST_F(MakeExeDlgTest, ThePathFieldsSayTheyTakeNoTyping) {
    CMakeExeDlg program(nullptr);
    CMakeScreenSaverDlg saver(nullptr);
    // Pairs each dialog with the id of its own path field; the base class lets one loop serve
    // both.
    const std::pair<CSelfRunningShowDlg*, int32_t> dialogs[] = {{&program, 1936}, {&saver, 1924}};
    for (const auto& [dialog, pathEdit] : dialogs) {
        SCOPED_TRACE(pathEdit);
        dialog->SetOutputPath(Exported("lake.run").string());
        dialog->EnsureInitialized();
        dialog->show();
        auto& edit = dynamic_cast<QLineEdit&>(*dialog->GetDlgItem(pathEdit));
        // A hidden widget cannot take the focus, so the field is shown first.
        edit.setVisible(true);
        edit.setFocus();
        // Tooltip state is global in Qt: one left over from the first dialog would let the second
        // pass without showing its own.
        QToolTip::hideText();
        QTest::keyClicks(&edit, QStringLiteral("x"));
        EXPECT_EQ(edit.text().toStdString(), Exported("lake.run").string());
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), QStringLiteral("Click Browse to choose where the file is made."));
        EXPECT_EQ(edit.toolTip(), QToolTip::text());
        dialog->hide();
    }
}

TEST_F(MakeExeDlgTest, OpeningTheFolderReachesTheDesktopOpener) {
    test::FakePrograms programs;
    programs.Add("xdg-open", "printf '%s\\n' \"$@\" > '" + programs.File("opened") + "'");
    environment_.Prompts().SetAnswer(PromptAnswer::Yes);
    CMakeExeDlg dialog(nullptr);
    EXPECT_EQ(MakeThroughTheDialog(dialog, Exported("lake")), IDOK);
    EXPECT_TRUE(fs::exists(Exported("lake.run")));
    // The opener is a process of its own and may finish after the dialog has closed, so its file
    // is waited for, up to 300 x 100 ms = 30 seconds.
    for (int wait = 0; wait < 300 && !fs::exists(programs.File("opened")); ++wait) {
        QTest::qWait(100);
    }
    const std::vector<uint8_t> opened = test::ReadTestFile(programs.File("opened"));
    // One line in the file means one argument: the folder, not the program made.
    EXPECT_EQ(std::string(opened.begin(), opened.end()), ExportFolder().string() + "\n");
}

TEST_F(MakeExeDlgTest, AnExistingProgramAnsweredNoIsKeptAndTheDialogStaysOpen) {
    // Placed under the final name, lake.run, while the dialog is asked for lake.exe: the check for
    // an existing file must use the changed name.
    test::WriteTestFile(Exported("lake.run"), "the user's program");
    CMakeExeDlg dialog(nullptr);
    EXPECT_EQ(MakeThroughTheDialog(dialog, Exported("lake.exe")), IDCANCEL) << "left open until Esc";
    EXPECT_EQ(Prompts(), std::vector<std::string>{kExeOverwrite});
    const std::string kept = "the user's program";
    EXPECT_EQ(test::ReadTestFile(Exported("lake.run")), std::vector<uint8_t>(kept.begin(), kept.end()));
}

TEST_F(MakeExeDlgTest, ThePlayModeCheckAndTheRecordReachThePackage) {
    CMakeExeDlg dialog(nullptr);
    dialog.SetOutputPath(Exported("lake.run").string());
    // Creates the controls ahead of DoModal, so that the check can be clicked and the settings
    // changed before the program is made.
    dialog.EnsureInitialized();
    dialog.KillTimer(CMakeExeDlg::kTipTimer);
    QTest::mouseClick(dialog.GetDlgItem(1987), Qt::LeftButton);
    EXPECT_EQ(dialog.GetSettings().GetPlayMode(), 1);
    // Set directly on the dialog's record, which shows that the package is built from that record
    // and not just from the checks on screen.
    dialog.GetSettings().SetHaveSplash(false);
    EXPECT_EQ(MakeThroughTheDialog(dialog, Exported("lake.run")), IDOK);
    EXPECT_EQ(Prompts(), std::vector<std::string>{kExeOpenFolder});
    EXPECT_EQ(test::NamesIn(ExportFolder()), std::vector<std::string>{"lake.run"});
    ShowOutputSettings read;
    EXPECT_EQ(ExtractMadeProgram(Exported("lake.run"), read), kProgramPackageKind);
    EXPECT_EQ(read.GetPlayMode(), 1);
    EXPECT_FALSE(read.GetHaveSplash());
    EXPECT_FALSE(read.GetShowId().empty()) << "a new show id";
    // Read from the profile into a fresh record, so the value can come only from what the dialog
    // stored.
    ShowOutputSettings stored;
    stored.Load(AppProfile(), "MakeExeReg", "");
    EXPECT_EQ(stored.GetPlayMode(), 1) << "the record is stored on closing";
}

TEST_F(MakeExeDlgTest, CompressMusicZeroPacksTheShowsMusicUnchanged) {
    // Stored before the dialog runs. With compression off, the music in the package must be the
    // show's own bytes, whatever the quality setting says.
    AppProfile().SetInt("CompressShowMakeEXE", "CompressMusic", 0);
    AppProfile().SetInt("CompressShowMakeEXE", "MusicQuality", 0);
    CMakeExeDlg dialog(nullptr);
    ASSERT_EQ(MakeThroughTheDialog(dialog, Exported("lake.run")), IDOK);
    ShowOutputSettings read;
    ASSERT_EQ(ExtractMadeProgram(Exported("lake.run"), read), kProgramPackageKind);
    const std::optional<ExportedAnimation> show =
        ReadExportedAnimation((Unpacked() / "qvmovie.eam").string(), 100'000'000);
    ASSERT_TRUE(show.has_value());
    const std::vector<uint8_t> music = show_->GetOwnMusicBytes();
    // Guards the comparison below: without music of its own the show could not prove anything.
    ASSERT_FALSE(music.empty());
    EXPECT_TRUE(test::CarriesSoundUnchanged(test::MovieSounds(show->movie), music));
}

TEST_F(MakeExeDlgTest, TheTipShowsTickedForTwoAndClosingItStoresZero) {
    AppProfile().SetInt("MakeEXE", "Tips", 2);
    CMakeExeDlg dialog(nullptr);
    dialog.EnsureInitialized();
    bool ticked = false;
    // Set up before the timer call, because the notice is modal and holds that call until it is
    // closed. The tick is read before Enter closes the notice.
    test::WhenModalOpens([&ticked](QWidget& modal) {
        auto& notice = dynamic_cast<CConfirmDlg&>(modal);
        ticked = notice.IsChecked();
        test::PressKey(notice, Qt::Key_Return);
    });
    // Called directly, so the test does not depend on when the timer would fire.
    dialog.OnTimer(CMakeExeDlg::kTipTimer);
    // Drops the waiting handler if no notice came up; it refers to a local variable and must not
    // outlive this test.
    test::CancelModalWaits();
    EXPECT_TRUE(ticked);
    // The default of -1 tells a stored 0 from a missing entry.
    EXPECT_EQ(AppProfile().GetInt("MakeEXE", "Tips", -1), 0);
}

// Cancel is clicked straight after OK, while the worker is still making the program. The dialog
// must then be open and idle again, with the cancel button hidden, no prompt shown and no file in
// the folder.
TEST_F(MakeExeDlgTest, TheMakingsCancelLeavesNoFileAndNoMessage) {
    CMakeExeDlg dialog(nullptr);
    dialog.SetOutputPath(Exported("lake.run").string());
    dialog.EnsureInitialized();
    QWidget* cancel = dialog.GetDlgItem(kBusyCancelButtonId);
    bool clicked = false;
    test::WhenModalOpens([&dialog, cancel, &clicked](QWidget&) {
        QTest::mouseClick(dialog.GetDlgItem(IDOK), Qt::LeftButton);
        // Noted before the click: a button that was hidden or disabled at that moment would make
        // the rest of the test meaningless.
        clicked = cancel->isVisible() && cancel->isEnabled();
        QTest::mouseClick(cancel, Qt::LeftButton);
        EXPECT_TRUE(test::WaitForBusyWork(dialog));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(cancel->isVisible());
        test::PressKey(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(Prompts().empty());
    EXPECT_TRUE(test::NamesIn(ExportFolder()).empty());
}

}  // namespace
}  // namespace tarveny
