/*
 * Checks how a target is turned into a command and how that command is run. ShellOpenCommand picks
 * between the desktop's xdg-open, a program with its parameters, and an empty command when there
 * is nothing to open. ShellOpen starts the command and returns at once, while ShellOpenAndWait
 * returns after the program has ended and keeps timers suspended until then. Small shell scripts
 * report the parameters they received, and FIFOs make the order of events certain without
 * sleeping.
 */
#include "platform/shell.h"

#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QTimer>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/timer_suspension.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_fifo.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

using Command = std::vector<std::string>;

// These would change if a shell ever parsed them: substitutions would run, quotes would vanish and
// "two words" would be split.
const std::vector<std::string> kParameters{"--title", "$(rm -rf ~) `id` \"quoted\" 'single'", "two words"};

class ShellTest : public test::TempFolderTest {
protected:
    // Marks the file executable for its owner, whatever its contents are.
    fs::path WriteProgram(const std::string& name, const std::string& text) {
        const fs::path file = temp_.Path() / name;
        test::WriteTestFile(file, text);
        fs::permissions(file, fs::perms::owner_all);
        return file;
    }
};

// Builds the text that the scripts' printf '%s\n' "$@" prints, one parameter to a line.
std::string ShellLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

TEST_F(ShellTest, AddressesFoldersAndDocumentsOpenWithTheDesktop) {
    const fs::path page = temp_.Path() / "page.html";
    test::WriteTestFile(page, "<html></html>");
    // Files on FAT media are all marked executable; only a real program runs.
    const fs::path photo = WriteProgram("photo.jpg", "\xFF\xD8\xFF\xE0");
    const std::string address = "mailto:support@example.org?subject=$(rm -rf ~)";
    // An empty expected command means the target cannot be opened, as for the missing file and the
    // empty string.
    const struct {
        std::string target;
        Command expected;
    } cases[] = {
        {"https://example.org/a page?q=1", {"xdg-open", "https://example.org/a page?q=1"}},
        {address, {"xdg-open", address}},
        {temp_.Path().string(), {"xdg-open", temp_.Path().string()}},
        {page.string(), {"xdg-open", page.string()}},
        {photo.string(), {"xdg-open", photo.string()}},
        {(temp_.Path() / "missing.html").string(), {}},
        {"", {}},
    };
    for (const auto& test : cases) {
        // Parameters are passed each time, yet none of the expected commands contains them: they
        // are for programs and are dropped for xdg-open.
        EXPECT_EQ(ShellOpenCommand(test.target, kParameters), test.expected) << test.target;
    }
}

TEST_F(ShellTest, ProgramsGetTheParameters) {
    const fs::path script = WriteProgram("tool", "#!/bin/sh\n");
    Command expected{script.string()};
    expected.insert(expected.end(), kParameters.begin(), kParameters.end());
    EXPECT_EQ(ShellOpenCommand(script.string(), kParameters), expected);

    // A bare name is looked up in the search path, so the expected command holds the full path
    // found here.
    const std::string shell = QStandardPaths::findExecutable("sh").toStdString();
    ASSERT_FALSE(shell.empty());
    EXPECT_EQ(ShellOpenCommand("sh", {"-c", "true"}), (Command{shell, "-c", "true"}));
    EXPECT_EQ(ShellOpenCommand("tarveny-no-such-program", {}), Command{});
}

TEST_F(ShellTest, ShellOpenStartsTheProgramWithoutWaiting) {
    // Opening a FIFO for writing blocks until someone reads it. The script therefore cannot end
    // before ReadFifo below, and a ShellOpen that waited for it would hang.
    const fs::path fifo = test::MakeFifo(temp_.Path() / "out");
    // The first parameter names the output, and shift removes it so that only the remaining ones
    // are printed.
    const fs::path script = WriteProgram("tool", "#!/bin/sh\nout=\"$1\"; shift\nprintf '%s\\n' \"$@\" > \"$out\"\n");
    std::vector<std::string> parameters{fifo.string()};
    parameters.insert(parameters.end(), kParameters.begin(), kParameters.end());

    ASSERT_TRUE(ShellOpen(script.string(), parameters));
    EXPECT_EQ(test::ReadFifo(fifo), ShellLines(kParameters));
}

TEST_F(ShellTest, ShellOpenAndWaitKeepsTimersSuspendedWhileTheProgramRuns) {
    const fs::path fifo = test::MakeFifo(temp_.Path() / "go");
    const fs::path record = temp_.Path() / "parameters.txt";
    // The script records its parameters first and then blocks on the FIFO, which keeps it running
    // until the timer callback writes a line.
    const fs::path script = WriteProgram(
        "tool", "#!/bin/sh\nfifo=\"$1\"; record=\"$2\"; shift 2\nprintf '%s\\n' \"$@\" > \"$record\"\nread line < \"$fifo\"\n");
    std::vector<std::string> parameters{fifo.string(), record.string()};
    parameters.insert(parameters.end(), kParameters.begin(), kParameters.end());

    bool suspendedWhileRunning = false;
    // Runs inside the wait; the program ends only when this has written to the FIFO.
    QTimer::singleShot(0, [&] {
        suspendedWhileRunning = TimersSuspended();
        test::WriteFifo(fifo, "go\n");
    });
    // This returns only if events are handled during the wait, since the callback that releases
    // the script comes from the event loop. That plain QTimer fires although TimersSuspended() is
    // true.
    ASSERT_TRUE(ShellOpenAndWait(script.string(), parameters));
    EXPECT_TRUE(suspendedWhileRunning);
    EXPECT_FALSE(TimersSuspended());
    // The script wrote the record before it ended, so the file is complete once the wait is over.
    const auto bytes = test::ReadTestFile(record);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), ShellLines(kParameters));
}

TEST_F(ShellTest, NothingToOpenIsAFailure) {
    EXPECT_FALSE(ShellOpen((temp_.Path() / "missing").string()));
    EXPECT_FALSE(ShellOpenAndWait((temp_.Path() / "missing").string()));
}

}  // namespace
}  // namespace tarveny
