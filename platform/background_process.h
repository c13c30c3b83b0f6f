#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/process.h"

namespace tarveny {

// A program that runs while the thread that started it goes on. What the program writes
// (ProcessOutput::Capture or CaptureMerged; Discard gives nothing) and its end reach the
// handlers on that thread, from its event loop, in the order written; the request's wait
// and time limit do not apply. The finished handler may destroy the object or start
// another program with it.
class BackgroundProcess {
  public:
    using OutputHandler = std::function<void(std::string_view text)>;
    // The result's started, exitedNormally and exitCode.
    using FinishedHandler = std::function<void(const ProcessResult& result)>;

    BackgroundProcess();
    // A program still running is killed and waited for; no handler is called then.
    ~BackgroundProcess();
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;

    // False when the program could not be started, or one is still running.
    bool Start(const ProcessRequest& request, OutputHandler onOutput, FinishedHandler onFinished);
    // From Start until the finished handler is called.
    bool IsRunning() const;
    // Sends the signal (SIGINT, SIGTERM, ...) to the running program.
    void Signal(int signal);
    // Asks a running program to end (SIGTERM), kills it when it has not ended within the
    // grace, and waits for it; no handler is called.
    void Stop(std::chrono::milliseconds grace);

  private:
    struct Run;
    std::shared_ptr<Run> run_;
};

}  // namespace tarveny
