#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tarveny {

// Starting other programs. A program always gets its arguments as a list, exactly as
// given: no shell ever sees them, so blanks, quotes, "$" and backquotes arrive unchanged.
// Programs are started with posix_spawn, in this process's environment.

enum class ProcessWait {
    // Start and return at once; the program outlives the call and is never waited for.
    Detached = 1,
    // Block the calling thread until the program ends.
    UntilFinished,
    // Wait in a local event loop on the user-interface thread: the windows keep painting
    // and taking input, page timers are suspended (TimerSuspension), and a request to quit
    // the application ends the wait, stops the program and is posted again for the main
    // loop; QCoreApplication::exit() ends the wait and stops the program too. On any other
    // thread, or without an application object, this is UntilFinished (timers run on).
    KeepingUiAlive,
};

enum class ProcessOutput {
    Discard = 1,
    // Keep what the program writes to its standard output (waited runs only).
    Capture,
    // Keep its standard output and its standard error stream apart (waited runs only).
    CaptureWithErrors,
    // Keep both streams as one text, in the order the program wrote them.
    CaptureMerged,
};

struct ProcessRequest {
    // A path, or a name looked up on this process's PATH.
    std::string program;
    std::vector<std::string> arguments;
    // Empty: the current folder.
    std::string workingFolder;
    // The program's whole environment ("NAME=value" entries); without it, this process's.
    std::optional<std::vector<std::string>> environment;
    // Written to the program's standard input, which is then closed; without it the program
    // reads an empty standard input. A detached program gets at most 1 MiB.
    std::optional<std::string> standardInput;
    ProcessWait wait = ProcessWait::UntilFinished;
    ProcessOutput output = ProcessOutput::Discard;
    // UntilFinished: a program still running after this long is killed (timedOut).
    std::optional<std::chrono::milliseconds> timeLimit;
};

struct ProcessResult {
    // False when the program could not be started (missing, not executable, no such working
    // folder, standard input too large); nothing else is then valid.
    bool started = false;
    // Waited runs: the program ended by itself rather than by a signal, with exitCode.
    bool exitedNormally = false;
    int exitCode = -1;
    // KeepingUiAlive: the wait ended because the application was asked to quit or to exit,
    // and a program still running was stopped (exitedNormally is then false).
    bool interruptedByQuit = false;
    // The program ran past the request's time limit and was killed.
    bool timedOut = false;
    std::string standardOutput;
    // ProcessOutput::CaptureWithErrors only.
    std::string standardError;
};

// Starts the program and, unless detached, waits for it. Unless captured, the standard
// error stream of the program goes to the application's own.
ProcessResult RunProcess(const ProcessRequest& request);
}  // namespace tarveny
