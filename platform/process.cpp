#include "platform/process.h"

#include <signal.h>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QThread>

#include <future>
#include <thread>

#include "platform/child_process.h"
#include "platform/thread_hand_off.h"
#include "platform/timer_suspension.h"

namespace tarveny {
namespace {

// How long a program stopped because the application quits may take to end by itself.
constexpr std::chrono::milliseconds kTerminateGrace{2000};

// Takes the application's quit requests while a program is waited for, so that the wait
// can end first and the request then reaches the main loop instead of being lost.
class QuitCatcher final : public QObject {
  public:
    explicit QuitCatcher(QEventLoop& loop) : loop_(loop) {}

    bool Caught() const { return caught_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) {
            caught_ = true;
            loop_.quit();
            return true;
        }
        return false;
    }

  private:
    QEventLoop& loop_;
    bool caught_ = false;
};

bool CanKeepUiAlive() {
    QCoreApplication* application = QCoreApplication::instance();
    return application != nullptr && application->thread() == QThread::currentThread();
}

struct CapturedOutput {
    std::string output;
    std::string errors;

    ProcessSink Sink() {
        return [this](bool toErrors, const char* data, std::size_t size) {
            (toErrors ? errors : output).append(data, size);
        };
    }
};

// Runs a local event loop while another thread pumps the program; true when the wait was
// cut short. A quit request (QEvent::Quit) is taken and posted again for the main loop;
// exit() ends every loop of the thread, this one included, and needs nothing posted.
// Either way a program still running is asked to end, then killed.
bool PumpKeepingUiAlive(ChildProcess& child, const std::string* input, CapturedOutput& captured) {
    QCoreApplication* application = QCoreApplication::instance();
    QEventLoop loop;
    QuitCatcher catcher(loop);
    application->installEventFilter(&catcher);
    std::promise<void> endedPromise;
    std::future<void> ended = endedPromise.get_future();
    std::thread pump([&] {
        std::size_t written = 0;
        PumpProcess(child, input, written, captured.Sink(), std::nullopt);
        // Marked ended first: the loop's end must find it so.
        endedPromise.set_value();
        QMetaObject::invokeMethod(&loop, HandedOffCall([&loop] { loop.quit(); }),
                                  Qt::QueuedConnection);
    });
    loop.exec();
    application->removeEventFilter(&catcher);
    if (catcher.Caught()) {
        QCoreApplication::postEvent(application, new QEvent(QEvent::Quit));
    }
    bool cutShort = catcher.Caught();
    if (ended.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        cutShort = true;
        ::kill(child.pid, SIGTERM);
        if (ended.wait_for(kTerminateGrace) != std::future_status::ready) {
            ::kill(child.pid, SIGKILL);
        }
    }
    pump.join();
    return cutShort;
}

ProcessResult StartProcessAndWait(const ProcessRequest& request) {
    std::optional<ChildProcess> child = SpawnChild(request);
    ProcessResult result;
    if (!child) {
        return result;
    }
    result.started = true;
    const std::string* input = request.standardInput ? &*request.standardInput : nullptr;
    CapturedOutput captured;
    if (request.wait == ProcessWait::KeepingUiAlive && CanKeepUiAlive()) {
        // Only the user-interface thread's wait stops the page timers: a worker's wait
        // must not freeze the pages.
        const TimerSuspension suspension;
        result.interruptedByQuit = PumpKeepingUiAlive(*child, input, captured);
    } else {
        std::optional<std::chrono::steady_clock::time_point> deadline;
        if (request.timeLimit) {
            deadline = std::chrono::steady_clock::now() + *request.timeLimit;
        }
        std::size_t written = 0;
        if (!PumpProcess(*child, input, written, captured.Sink(), deadline)) {
            result.timedOut = true;
            ::kill(child->pid, SIGKILL);
            PumpProcess(*child, input, written, captured.Sink(), std::nullopt);
        }
    }
    const ProcessEnd end = ReapProcess(child->pid);
    result.exitedNormally = !result.interruptedByQuit && !result.timedOut && end.exitedNormally;
    result.exitCode = result.exitedNormally ? end.exitCode : -1;
    if (request.output != ProcessOutput::Discard) {
        result.standardOutput = std::move(captured.output);
        result.standardError = std::move(captured.errors);
    }
    return result;
}

ProcessResult StartProcessDetached(const ProcessRequest& request) {
    std::optional<ChildProcess> child = SpawnChild(request);
    ProcessResult result;
    if (!child) {
        return result;
    }
    result.started = true;
    // The program outlives the call; its end is taken in the background so that it leaves
    // no zombie behind.
    std::thread([pid = child->pid] { ReapProcess(pid); }).detach();
    return result;
}

}  // namespace

ProcessResult RunProcess(const ProcessRequest& request) {
    return request.wait == ProcessWait::Detached ? StartProcessDetached(request)
                                                 : StartProcessAndWait(request);
}

}  // namespace tarveny
