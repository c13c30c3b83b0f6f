/*
 * Checks the error report dialog and the two ways it comes up: from the program's arguments and
 * from a marker left on disk. The marker holds the log's path on its first line and the error
 * location on its second. A test writes it with LeaveMarker, queues CloseNextReport and only then
 * calls the start function, since the report is modal and has to be closed from the callback. Both
 * ways must remove the marker, so that one crash is not reported twice.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include <filesystem>
#include <fstream>

#include "platform/crash_marker.h"
#include "platform/maker_addresses.h"
#include "tests/ui/ui_test_support.h"
#include "ui/dialogs/crash_report_start.h"
#include "ui/dialogs/error_report_dlg.h"

namespace tarveny {
namespace {

constexpr const char* kLocation = "1.0 00005581A2C4D0E3 10:000000000001F2A8";
constexpr const char* kLog = "/home/anna/Documents/tarveny-crashlog.txt";

TEST(ErrorReportDlgTest, ShowsTheLocationReadOnlyAndNamesTheLogAndSupport) {
    CErrorReportDlg dialog;
    dialog.SetErrorLocation(kLocation);
    dialog.SetLogPath(kLog);
    dialog.EnsureInitialized();
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Tarveny error report");
    EXPECT_EQ(dialog.GetDlgItemText(1916), "Tarveny has encountered an error. ");
    EXPECT_EQ(dialog.GetDlgItemText(1917), "Error location");
    EXPECT_EQ(dialog.GetDlgItemText(1914), kLocation);
    EXPECT_EQ(dialog.GetDlgItemText(1), "Close");
    auto* edit = qobject_cast<QPlainTextEdit*>(dialog.GetDlgItem(1914));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isReadOnly());
    const std::string note = dialog.GetDlgItemText(1915);
    EXPECT_NE(note.find(kLog), std::string::npos);
    EXPECT_NE(note.find(SupportAddress()), std::string::npos);
    // The whole note has to be what NoteText builds from the same log and address; the two
    // searches above show that this text really contains both.
    EXPECT_EQ(note, CErrorReportDlg::NoteText(kLog, SupportAddress()));
}

// Writes a marker as the crash handler leaves it.
void LeaveMarker(const std::string& logPath, const std::string& location) {
    // An ofstream creates no folders, so the marker's parent has to exist before the file is
    // opened.
    std::filesystem::create_directories(std::filesystem::path(CrashMarkerPath()).parent_path());
    // The stream is a temporary, closed at the end of this statement, so the marker is complete
    // before a start function reads it.
    std::ofstream(CrashMarkerPath()) << logPath << '\n' << location << '\n';
}

// Closes the next modal dialog, noting the location and log it showed.
void CloseNextReport(std::string& shownLocation, std::string& shownNote) {
    // The callback writes into the caller's strings by reference, so they must outlive the modal
    // report.
    test::WhenModalOpens([&](QWidget& modal) {
        auto* dialog = dynamic_cast<CErrorReportDlg*>(&modal);
        ASSERT_NE(dialog, nullptr);
        shownLocation = dialog->GetDlgItemText(1914);
        shownNote = dialog->GetDlgItemText(1915);
        dialog->EndDialog(1);
    });
}

TEST(CrashReportStartTest, TheReporterArgumentsShowTheReportAndRemoveTheMarker) {
    LeaveMarker(kLog, kLocation);
    std::string location, note;
    CloseNextReport(location, note);
    // Argument entries are writable char pointers, so each text lives in a std::string that owns
    // its buffer. The null entry ends the array as in main and is not counted in the 4.
    std::string program = "tarveny", flag = "--crash-report", log = kLog, where = kLocation;
    char* arguments[] = {program.data(), flag.data(), log.data(), where.data(), nullptr};
    EXPECT_TRUE(RunCrashReportIfAsked(4, arguments));
    EXPECT_EQ(location, kLocation);
    EXPECT_NE(note.find(kLog), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(CrashMarkerPath()));
    // A program name alone does not ask for a report, and neither do four arguments without the
    // flag in second place. Both calls return false, with no callback queued to close a dialog.
    EXPECT_FALSE(RunCrashReportIfAsked(1, arguments));
    char* other[] = {program.data(), log.data(), log.data(), log.data(), nullptr};
    EXPECT_FALSE(RunCrashReportIfAsked(4, other));
}

TEST(CrashReportStartTest, ALeftMarkerShowsTheReportOnceAtStartUp) {
    // Holds only if no earlier test has left a marker behind.
    EXPECT_FALSE(ShowPendingCrashReport());
    LeaveMarker("/tmp/other-log.txt", "1.0 0000000000401136 10:0000000000000036");
    std::string location, note;
    CloseNextReport(location, note);
    EXPECT_TRUE(ShowPendingCrashReport());
    EXPECT_EQ(location, "1.0 0000000000401136 10:0000000000000036");
    EXPECT_NE(note.find("/tmp/other-log.txt"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(CrashMarkerPath()));
    EXPECT_FALSE(ShowPendingCrashReport());
}

}  // namespace
}  // namespace tarveny
