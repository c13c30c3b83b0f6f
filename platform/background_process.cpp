#include "platform/background_process.h"

#include <signal.h>

#include <QObject>

#include <future>
#include <thread>

#include "platform/child_process.h"
#include "platform/thread_hand_off.h"

namespace tarveny {

// One program of a BackgroundProcess. A thread of its own pumps the pipes and hands what
// it reads to the receiver, an object of the starting thread; the program is reaped there.
struct BackgroundProcess::Run {
    ChildProcess child;
    std::optional<std::string> input;
    std::thread pump;
    // Ready once the pump has seen the program end.
    std::future<void> pumped;
    std::unique_ptr<QObject> receiver = std::make_unique<QObject>();
    OutputHandler onOutput;
    FinishedHandler onFinished;
    bool running = true;

    // The program has ended: reaped, then reported (the last use of this run).
    static void Finish(const std::shared_ptr<Run>& run) {
        run->pump.join();
        run->running = false;
        const ProcessEnd end = ReapProcess(run->child.pid);
        ProcessResult result;
        result.started = true;
        result.exitedNormally = end.exitedNormally;
        result.exitCode = end.exitCode;
        const FinishedHandler onFinished = std::move(run->onFinished);
        run->onOutput = nullptr;
        if (onFinished) {
            onFinished(result);
        }
    }
};

BackgroundProcess::BackgroundProcess() = default;

BackgroundProcess::~BackgroundProcess() {
    Stop(std::chrono::milliseconds(0));
}

void BackgroundProcess::Stop(std::chrono::milliseconds grace) {
    if (!IsRunning()) {
        return;
    }
    if (grace.count() > 0) {
        ::kill(run_->child.pid, SIGTERM);
    }
    if (grace.count() <= 0 || run_->pumped.wait_for(grace) != std::future_status::ready) {
        ::kill(run_->child.pid, SIGKILL);
    }
    run_->pump.join();
    ReapProcess(run_->child.pid);
    run_->running = false;
    run_->onOutput = nullptr;
    run_->onFinished = nullptr;
}

bool BackgroundProcess::Start(const ProcessRequest& request, OutputHandler onOutput,
                              FinishedHandler onFinished) {
    if (IsRunning()) {
        return false;
    }
    ProcessRequest started = request;
    started.wait = ProcessWait::UntilFinished;
    if (started.output == ProcessOutput::CaptureWithErrors) {
        started.output = ProcessOutput::CaptureMerged;
    }
    std::optional<ChildProcess> child = SpawnChild(started);
    if (!child) {
        return false;
    }
    auto run = std::make_shared<Run>();
    run->child = std::move(*child);
    run->input = request.standardInput;
    run->onOutput = std::move(onOutput);
    run->onFinished = std::move(onFinished);
    const std::weak_ptr<Run> weak = run;
    QObject* receiver = run->receiver.get();
    ChildProcess* pumped = &run->child;
    const std::string* input = run->input ? &*run->input : nullptr;
    std::promise<void> pumpEnd;
    run->pumped = pumpEnd.get_future();
    // The run outlives the thread: it is joined before the run goes.
    run->pump =
        std::thread([weak, receiver, pumped, input, pumpEnd = std::move(pumpEnd)]() mutable {
            const auto sink = [&weak, receiver](bool, const char* data, std::size_t size) {
                QMetaObject::invokeMethod(
                    receiver, HandedOffCall([weak, text = std::string(data, size)] {
                        if (const std::shared_ptr<Run> run = weak.lock(); run && run->onOutput) {
                            run->onOutput(text);
                        }
                    }),
                    Qt::QueuedConnection);
            };
            std::size_t written = 0;
            PumpProcess(*pumped, input, written, sink, std::nullopt);
            pumpEnd.set_value();
            QMetaObject::invokeMethod(receiver, HandedOffCall([weak] {
                                          if (const std::shared_ptr<Run> run = weak.lock();
                                              run && run->running) {
                                              Run::Finish(run);
                                          }
                                      }),
                                      Qt::QueuedConnection);
        });
    run_ = std::move(run);
    return true;
}

bool BackgroundProcess::IsRunning() const {
    return run_ != nullptr && run_->running;
}

void BackgroundProcess::Signal(int signal) {
    // Not reaped before Finish on this thread: the id is still the program's.
    if (IsRunning()) {
        ::kill(run_->child.pid, signal);
    }
}

}  // namespace tarveny
