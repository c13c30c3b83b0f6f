/*
 * Runs real shell scripts through BackgroundProcess and checks their output, exit codes and
 * callbacks. The callbacks need the event loop of the starting thread, so the tests pump it until
 * a result has been stored. Where a script must be ready before it is signalled or killed, it
 * writes its pid into a FIFO, and the test reads that before going on.
 */
#include "platform/background_process.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <signal.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/program_request.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_fifo.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

using BackgroundProcessTest = test::TempFolderTest;

// Runs the event loop until the condition holds, at most 30 s.
template <typename Condition>
bool ProcessEventsUntil(Condition condition) {
    const QDeadlineTimer deadline(30000);
    while (!condition() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    // Asked once more, so that a condition met by the last events counts even when the time is up.
    return condition();
}

// The output and the end of the program reach the starting thread in order; the
// finished handler may destroy the object.
TEST_F(BackgroundProcessTest, OutputAndEndReachTheStartingThread) {
    auto process = std::make_unique<BackgroundProcess>();
    std::string output;
    std::optional<ProcessResult> finished;
    const std::thread::id starter = std::this_thread::get_id();
    bool handlersOnStarter = true;
    // cat copies the input only after both echoes, and the merged capture puts standard error into
    // the same stream, which fixes the order one, two, three.
    ProcessRequest request = test::CapturingRequest("sh", {"-c", "echo one; echo two >&2; cat; exit 6"});
    request.output = ProcessOutput::CaptureMerged;
    request.standardInput = "three\n";
    ASSERT_TRUE(process->Start(
        request,
        [&](std::string_view text) {
            handlersOnStarter = handlersOnStarter && std::this_thread::get_id() == starter;
            output += text;
        },
        [&](const ProcessResult& result) {
            handlersOnStarter = handlersOnStarter && std::this_thread::get_id() == starter;
            // The object must count as stopped by the time the handler runs. The reset comes last,
            // because process is null after it.
            EXPECT_FALSE(process->IsRunning());
            finished = result;
            process.reset();
        }));
    EXPECT_TRUE(process->IsRunning());
    // The refused Start must leave the running program and its handlers as they are; the output
    // below still arrives whole.
    EXPECT_FALSE(process->Start(request, {}, {})) << "one program at a time";
    ASSERT_TRUE(ProcessEventsUntil([&] { return finished.has_value(); }));
    EXPECT_TRUE(handlersOnStarter);
    EXPECT_EQ(output, "one\ntwo\nthree\n");
    EXPECT_TRUE(finished->exitedNormally);
    EXPECT_EQ(finished->exitCode, 6);
    EXPECT_EQ(process, nullptr);

    BackgroundProcess missing;
    // A program that cannot be found is reported by Start itself, before the event loop runs.
    EXPECT_FALSE(missing.Start(test::CapturingRequest("tarveny-no-such-program", {}), {}, {}));
    EXPECT_FALSE(missing.IsRunning());
}

// A signal reaches the program; a program still running when the object goes is killed,
// and no handler is called.
TEST_F(BackgroundProcessTest, AProgramIsSignalledStoppedAndKilledWithItsObject) {
    const fs::path started = test::MakeFifo(temp_.Path() / "started");
    BackgroundProcess process;
    std::optional<ProcessResult> finished;
    // The pid is written after the trap is set, so once the FIFO has been read SIGTERM leads to
    // exit 5 and not to death by the signal. The sleeps are short because a shell runs its trap
    // only after the foreground command ends. After -c, the next argument is $0 and the FIFO's
    // path $1.
    ASSERT_TRUE(process.Start(test::CapturingRequest("sh", {"-c", "trap 'exit 5' TERM; echo $$ > \"$1\"; while :; do sleep 0.05; done",
                                             "sh", started.string()}),
                              {}, [&](const ProcessResult& result) { finished = result; }));
    ASSERT_FALSE(test::ReadFifo(started).empty());
    process.Signal(SIGTERM);
    ASSERT_TRUE(ProcessEventsUntil([&] { return finished.has_value(); }));
    EXPECT_TRUE(finished->exitedNormally);
    EXPECT_EQ(finished->exitCode, 5);

    // Stopped (asked, then killed) or destroyed, it is gone and calls nothing back.
    for (const bool stopped : {true, false}) {
        // A bool turns into 1 or 0 here, so the rounds use second1 and second0 and share no FIFO.
        const fs::path second = test::MakeFifo(temp_.Path() / ("second" + std::to_string(stopped)));
        pid_t pid = 0;
        bool called = false;
        {
            BackgroundProcess running;
            // The script ignores SIGTERM, and exec hands that on to sleep, so only a kill ends it
            // within the minute: by Stop after its 100 ms, or by the destructor. exec also keeps
            // the pid, so the one written is that of the sleeping program.
            ASSERT_TRUE(running.Start(
                test::CapturingRequest("sh", {"-c", "trap '' TERM; echo $$ > \"$1\"; exec sleep 60", "sh", second.string()}),
                [&](std::string_view) { called = true; }, [&](const ProcessResult&) { called = true; }));
            pid = static_cast<pid_t>(std::stoi(test::ReadFifo(second)));
            if (stopped) {
                running.Stop(std::chrono::milliseconds(100));
                EXPECT_FALSE(running.IsRunning());
            }
        }
        // Gives a callback still waiting in the queue the chance to show itself.
        QCoreApplication::processEvents();
        EXPECT_FALSE(called);
        // Signal 0 only asks whether the pid exists. A killed child that nobody has waited for
        // still exists, so ESRCH proves both.
        EXPECT_EQ(::kill(pid, 0), -1) << "killed and reaped";
        EXPECT_EQ(errno, ESRCH);
    }
}

}  // namespace
}  // namespace tarveny
