#include "platform/process.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <signal.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/timer_suspension.h"
#include "tests/support/program_request.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_fifo.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

using ProcessTest = test::TempFolderTest;

TEST_F(ProcessTest, ArgumentsArriveUnchanged) {
    const std::vector<std::string> arguments{
        "two words",   "\"double\" and 'single' quotes", "$HOME $(rm -rf ~) `id`", "a;b|c&d>e<f*?",
        "",            "-n",                              "new\nline\ttab",          "Zoë \\ back\\slash",
    };
    for (const std::string& argument : arguments) {
        const ProcessResult result = RunProcess(test::CapturingRequest("printf", {"%s", argument}));
        ASSERT_TRUE(result.started);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.standardOutput, argument);
    }
}

TEST_F(ProcessTest, StandardInputReachesTheProgram) {
    // Larger than a pipe's buffer, so writing and reading must overlap.
    std::string text = "first line\nsecond line\n";
    text.append(300000, 'x');
    ProcessRequest request = test::CapturingRequest("cat", {});
    request.standardInput = text;
    const ProcessResult result = RunProcess(request);
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.standardOutput, text);
}

TEST_F(ProcessTest, WithoutTextTheStandardInputIsEmpty) {
    const ProcessResult result = RunProcess(test::CapturingRequest("wc", {"-c"}));
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.standardOutput, "0\n");
}

TEST_F(ProcessTest, ExitCodeComesBack) {
    for (const int code : {0, 1, 7, 255}) {
        const ProcessResult result = RunProcess(test::CapturingRequest("sh", {"-c", "exit \"$1\"", "sh", std::to_string(code)}));
        ASSERT_TRUE(result.started);
        EXPECT_TRUE(result.exitedNormally);
        EXPECT_EQ(result.exitCode, code);
    }
}

TEST_F(ProcessTest, ProgramEndedBySignalIsNoNormalExit) {
    const ProcessResult result = RunProcess(test::CapturingRequest("sh", {"-c", "kill -9 $$"}));
    ASSERT_TRUE(result.started);
    EXPECT_FALSE(result.exitedNormally);
    EXPECT_EQ(result.exitCode, -1);
}

TEST_F(ProcessTest, RunsInTheWorkingFolder) {
    const fs::path folder = temp_.Path() / "work folder";
    fs::create_directories(folder);
    ProcessRequest request = test::CapturingRequest("pwd", {});
    request.workingFolder = folder.string();
    const ProcessResult result = RunProcess(request);
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.standardOutput, fs::canonical(folder).string() + "\n");
}

// The program gets this process's environment, or the one given.
TEST_F(ProcessTest, TheProgramGetsTheEnvironmentGiven) {
    qputenv("TARVENY_PROCESS_KEPT", "kept");
    ProcessRequest request = test::CapturingRequest("sh", {"-c", "printf '%s|%s' \"$TARVENY_PROCESS_KEPT\" \"$TARVENY_PROCESS_GIVEN\""});
    const ProcessResult inherited = RunProcess(request);
    request.environment = std::vector<std::string>{"TARVENY_PROCESS_GIVEN=given value", "PATH=/usr/bin:/bin"};
    const ProcessResult given = RunProcess(request);
    qunsetenv("TARVENY_PROCESS_KEPT");
    EXPECT_EQ(inherited.standardOutput, "kept|");
    EXPECT_EQ(given.standardOutput, "|given value");
}

TEST_F(ProcessTest, OutputIsDiscardedUnlessCaptured) {
    ProcessRequest request = test::CapturingRequest("printf", {"hidden"});
    request.output = ProcessOutput::Discard;
    const ProcessResult result = RunProcess(request);
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.standardOutput, "");
}

TEST_F(ProcessTest, ErrorsAreKeptApartWhenAsked) {
    ProcessRequest request = test::CapturingRequest("sh", {"-c", "printf out; printf err >&2"});
    request.output = ProcessOutput::CaptureWithErrors;
    const ProcessResult result = RunProcess(request);
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.standardOutput, "out");
    EXPECT_EQ(result.standardError, "err");
}

TEST_F(ProcessTest, WhatCannotStartIsReported) {
    ProcessRequest inMissingFolder = test::CapturingRequest("pwd", {});
    inMissingFolder.workingFolder = (temp_.Path() / "missing").string();
    const fs::path notExecutable = temp_.Path() / "script.sh";
    test::WriteTestFile(notExecutable, "#!/bin/sh\n");
    for (const ProcessRequest& request :
         {test::CapturingRequest("", {}), test::CapturingRequest("/nonexistent/program", {}), test::CapturingRequest("tarveny-no-such-program", {}),
          test::CapturingRequest(notExecutable.string(), {}), inMissingFolder}) {
        const ProcessResult result = RunProcess(request);
        EXPECT_FALSE(result.started) << request.program;
        EXPECT_FALSE(result.exitedNormally);
    }
}

TEST_F(ProcessTest, MergedOutputKeepsTheOrderOfBothStreams) {
    ProcessRequest request = test::CapturingRequest("sh", {"-c", "printf a; printf b >&2; printf c"});
    request.output = ProcessOutput::CaptureMerged;
    const ProcessResult result = RunProcess(request);
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.standardOutput, "abc");
}

// A program that never reads what it is given ends the run normally; the write into its
// closed standard input does not end this process.
TEST_F(ProcessTest, InputTheProgramDoesNotReadIsDropped) {
    ProcessRequest request = test::CapturingRequest("sh", {"-c", "exec 0<&-; printf done"});
    request.standardInput = std::string(4 << 20, 'x');
    const ProcessResult result = RunProcess(request);
    ASSERT_TRUE(result.started);
    EXPECT_TRUE(result.exitedNormally);
    EXPECT_EQ(result.standardOutput, "done");
}

// A program past its time limit is killed; what it wrote before is kept. A program whose
// own child keeps the output open ends the wait when it ends itself.
TEST_F(ProcessTest, TheTimeLimitKillsTheProgram) {
    ProcessRequest request = test::CapturingRequest("sh", {"-c", "echo early; exec sleep 60"});
    request.timeLimit = std::chrono::milliseconds(200);
    const ProcessResult result = RunProcess(request);
    ASSERT_TRUE(result.started);
    EXPECT_TRUE(result.timedOut);
    EXPECT_FALSE(result.exitedNormally);
    EXPECT_EQ(result.exitCode, -1);
    EXPECT_EQ(result.standardOutput, "early\n");

    // The child holds the output pipe past the time limit (its standard error goes
    // elsewhere, so that nothing else waits for it).
    ProcessRequest leaving = test::CapturingRequest("sh", {"-c", "sleep 30 2>/dev/null & echo $!"});
    leaving.timeLimit = std::chrono::seconds(10);
    const ProcessResult left = RunProcess(leaving);
    EXPECT_FALSE(left.timedOut);
    EXPECT_TRUE(left.exitedNormally);
    ASSERT_FALSE(left.standardOutput.empty());
    ::kill(static_cast<pid_t>(std::stoi(left.standardOutput)), SIGKILL);
}

TEST_F(ProcessTest, DetachedProgramGetsItsArgumentsAndStandardInput) {
    const fs::path fifo = test::MakeFifo(temp_.Path() / "out");
    ProcessRequest request = test::CapturingRequest("sh", {"-c", "{ printf '%s|' \"$2\"; cat; } > \"$1\"", "sh",
                                            fifo.string(), "$(id) `id` \"q\""});
    request.standardInput = "text from the caller";
    request.wait = ProcessWait::Detached;
    ASSERT_TRUE(RunProcess(request).started);
    EXPECT_EQ(test::ReadFifo(fifo), "$(id) `id` \"q\"|text from the caller");
}

// A program that never writes to the test's FIFO ends the test with a failure, not a hang.
TEST_F(ProcessTest, AFifoThatNoProgramWritesFailsTheTestInTime) {
    const fs::path fifo = test::MakeFifo(temp_.Path() / "out");
    ProcessRequest request = test::CapturingRequest("true", {});
    request.wait = ProcessWait::Detached;
    ASSERT_TRUE(RunProcess(request).started);
    EXPECT_THROW(test::ReadFifo(fifo, std::chrono::milliseconds(100)), std::runtime_error);
    EXPECT_THROW(test::WriteFifo(fifo, "x", std::chrono::milliseconds(100)), std::runtime_error);
}

TEST_F(ProcessTest, DetachedStandardInputOverTheLimitIsRefused) {
    ProcessRequest request = test::CapturingRequest("cat", {});
    request.standardInput = std::string((1 << 20) + 1, 'x');
    request.wait = ProcessWait::Detached;
    EXPECT_FALSE(RunProcess(request).started);
}

TEST_F(ProcessTest, WaitKeepingUiAliveSuspendsTimersUntilTheProgramEnds) {
    const fs::path fifo = test::MakeFifo(temp_.Path() / "go");
    bool suspendedWhileRunning = false;
    // Runs inside the wait: the program is blocked on the FIFO until this writes to it.
    QTimer::singleShot(0, [&] {
        suspendedWhileRunning = TimersSuspended();
        test::WriteFifo(fifo, "go\n");
    });
    ProcessRequest request = test::CapturingRequest("sh", {"-c", "read line < \"$1\"; exit 3", "sh", fifo.string()});
    request.wait = ProcessWait::KeepingUiAlive;

    EXPECT_FALSE(TimersSuspended());
    const ProcessResult result = RunProcess(request);
    EXPECT_TRUE(suspendedWhileRunning);
    EXPECT_FALSE(TimersSuspended());
    ASSERT_TRUE(result.started);
    EXPECT_FALSE(result.interruptedByQuit);
    EXPECT_EQ(result.exitCode, 3);
}

// Only a wait on the user-interface thread suspends the page timers; on a worker thread
// it is a plain wait, and the pages go on.
TEST_F(ProcessTest, WaitOnAWorkerThreadLeavesTheTimersRunning) {
    const fs::path started = test::MakeFifo(temp_.Path() / "started");
    const fs::path go = test::MakeFifo(temp_.Path() / "go");
    ProcessRequest request =
        test::CapturingRequest("sh", {"-c", "echo started > \"$1\"; read line < \"$2\"; exit 4", "sh",
                       started.string(), go.string()});
    request.wait = ProcessWait::KeepingUiAlive;
    ProcessResult result;
    std::jthread worker([&] { result = RunProcess(request); });

    EXPECT_EQ(test::ReadFifo(started), "started\n");
    EXPECT_FALSE(TimersSuspended());
    test::WriteFifo(go, "go\n");
    worker.join();
    EXPECT_TRUE(result.exitedNormally);
    EXPECT_EQ(result.exitCode, 4);
}

// exit() ends every event loop of the thread, the wait's own among them: the program still
// runs then, so it is stopped, and its end is not reported as a normal exit.
TEST_F(ProcessTest, ExitDuringTheWaitStopsTheProgram) {
    // The wait runs from the main loop, as in the program: exit() ends both loops, and the
    // main loop's end leaves the application ready to run again for the next test.
    ProcessResult result;
    QTimer::singleShot(0, [&result] {
        QTimer::singleShot(0, [] { QCoreApplication::exit(5); });
        ProcessRequest request = test::CapturingRequest("sh", {"-c", "sleep 2; exit 7"});
        request.wait = ProcessWait::KeepingUiAlive;
        result = RunProcess(request);
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    limit.start(10000);
    EXPECT_EQ(QCoreApplication::exec(), 5);
    ASSERT_TRUE(result.started);
    EXPECT_TRUE(result.interruptedByQuit);
    EXPECT_FALSE(result.exitedNormally);
    EXPECT_EQ(result.exitCode, -1);
}

// Records the quit requests that reach the application, and keeps them from ending it.
class QuitRecorder final : public QObject {
public:
    QuitRecorder() { QCoreApplication::instance()->installEventFilter(this); }
    ~QuitRecorder() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Quit) {
            ++count;
            return true;
        }
        return false;
    }
};

TEST_F(ProcessTest, QuitDuringTheWaitEndsItAndIsPostedAgain) {
    QTimer::singleShot(0, [] { QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::Quit)); });
    ProcessRequest request = test::CapturingRequest("sleep", {"60"});
    request.wait = ProcessWait::KeepingUiAlive;
    const ProcessResult result = RunProcess(request);
    ASSERT_TRUE(result.started);
    EXPECT_TRUE(result.interruptedByQuit);
    EXPECT_FALSE(result.exitedNormally);

    // The quit request waits for the main loop.
    QuitRecorder recorder;
    QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::Quit);
    EXPECT_EQ(recorder.count, 1);
}

}  // namespace
}  // namespace tarveny
