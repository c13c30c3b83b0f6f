#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "platform/process.h"
#include "platform/unique_descriptor.h"

namespace tarveny {

// The pieces RunProcess and BackgroundProcess start and follow programs with.

// A started program and the parent's ends of its pipes. The program is this process's
// child until ReapProcess.
struct ChildProcess {
    pid_t pid = -1;
    // Readable once the program has ended (a pidfd); none on kernels without them.
    UniqueDescriptor exitWatch;
    // Its standard input, while there is text left to give.
    UniqueDescriptor input;
    UniqueDescriptor output;
    // ProcessOutput::CaptureWithErrors only.
    UniqueDescriptor errors;
};

// Starts the program with posix_spawn, its standard streams as the request asks: a
// detached program's standard input is filled before it starts, a waited program's is a
// pipe that PumpProcess fills. Nothing when it could not be started.
std::optional<ChildProcess> SpawnChild(const ProcessRequest& request);

// Where PumpProcess puts what the program writes: to standard output (errors false) or error.
using ProcessSink = std::function<void(bool errors, const char* data, std::size_t size)>;

// Feeds the standard input from inputWritten on, passes the output to the sink and returns
// once the program has ended (true; it is not reaped) or the deadline has passed (false).
// A program's own children that keep its pipes open do not hold the return up.
bool PumpProcess(ChildProcess& child, const std::string* input, std::size_t& inputWritten,
                 const ProcessSink& sink, std::optional<std::chrono::steady_clock::time_point> deadline);

struct ProcessEnd {
    bool exitedNormally = false;
    int exitCode = -1;
};

// Waits for the program and takes its end.
ProcessEnd ReapProcess(pid_t pid);

}  // namespace tarveny
