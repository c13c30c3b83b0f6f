#include "platform/process.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QProcess>
#include <QStringList>
#include <QThread>

#include "platform/timer_suspension.h"
#include "platform/unique_descriptor.h"

namespace tarveny {
namespace {

// A detached program's standard input is a pipe filled before it starts, so the text must
// fit into the pipe's buffer (which can be grown up to the system limit, 1 MiB by default).
constexpr std::size_t kDetachedInputLimit = 1 << 20;
// How long a program stopped because the application quits may take to end by itself.
constexpr int kTerminateGraceMilliseconds = 2000;

QString ProcessQString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void Configure(QProcess& process, const ProcessRequest& request) {
    QStringList arguments;
    arguments.reserve(static_cast<qsizetype>(request.arguments.size()));
    for (const std::string& argument : request.arguments) {
        arguments.append(ProcessQString(argument));
    }
    process.setProgram(ProcessQString(request.program));
    process.setArguments(arguments);
    if (!request.workingFolder.empty()) {
        process.setWorkingDirectory(ProcessQString(request.workingFolder));
    }
    process.setProcessChannelMode(request.output == ProcessOutput::CaptureWithErrors
                                      ? QProcess::SeparateChannels
                                      : QProcess::ForwardedErrorChannel);
    if (request.output == ProcessOutput::Discard || request.wait == ProcessWait::Detached) {
        process.setStandardOutputFile(QProcess::nullDevice());
    }
#if defined(__SANITIZE_THREAD__)
    // Qt starts programs with vfork, whose child runs in our memory until it execs, which
    // ThreadSanitizer takes for races; with a child modifier Qt forks a copy instead.
    process.setChildProcessModifier([] {});
#endif
}

// Fills a pipe with the text; returns its read end, or nothing when the text does not fit.
UniqueDescriptor FilledPipe(const std::string& text) {
    int ends[2];
    if (text.size() > kDetachedInputLimit || ::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        return {};
    }
    UniqueDescriptor readEnd(ends[0]);
    const UniqueDescriptor writeEnd(ends[1]);
    if (text.size() > static_cast<std::size_t>(::fcntl(writeEnd.Get(), F_GETPIPE_SZ))) {
        ::fcntl(writeEnd.Get(), F_SETPIPE_SZ, static_cast<int>(text.size()));
    }
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(writeEnd.Get(), text.data() + written, text.size() - written);
        if (count <= 0) {
            return {};
        }
        written += static_cast<std::size_t>(count);
    }
    return readEnd;
}

ProcessResult StartDetached(QProcess& process, const ProcessRequest& request) {
    UniqueDescriptor input;
    if (request.standardInput) {
        input = FilledPipe(*request.standardInput);
        if (!input) {
            return {};
        }
        process.setStandardInputFile(QStringLiteral("/dev/fd/%1").arg(input.Get()));
    } else {
        process.setStandardInputFile(QProcess::nullDevice());
    }
    ProcessResult result;
    result.started = process.startDetached();
    return result;
}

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

// Ends a program whose wait was cut short: asked to end first, then killed.
void StopProgram(QProcess& process) {
    process.terminate();
    if (!process.waitForFinished(kTerminateGraceMilliseconds)) {
        process.kill();
        process.waitForFinished(-1);
    }
}

// Runs a local event loop until the program ends; true when the wait was cut short. A
// quit request (QEvent::Quit) is taken and posted again for the main loop; exit() ends
// every loop of the thread, this one included, and needs nothing posted. Either way a
// program still running is stopped.
bool WaitKeepingUiAlive(QProcess& process) {
    QCoreApplication* application = QCoreApplication::instance();
    QEventLoop loop;
    QuitCatcher catcher(loop);
    application->installEventFilter(&catcher);
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    if (process.state() != QProcess::NotRunning) {
        loop.exec();
    }
    application->removeEventFilter(&catcher);
    if (catcher.Caught()) {
        QCoreApplication::postEvent(application, new QEvent(QEvent::Quit));
    }
    if (process.state() == QProcess::NotRunning) {
        return catcher.Caught();
    }
    StopProgram(process);
    return true;
}

ProcessResult StartAndWait(QProcess& process, const ProcessRequest& request) {
    process.start(QIODevice::ReadWrite);
    ProcessResult result;
    result.started = process.waitForStarted(-1);
    if (!result.started) {
        return result;
    }
    if (request.standardInput) {
        process.write(request.standardInput->data(),
                      static_cast<qint64>(request.standardInput->size()));
    }
    process.closeWriteChannel();
    if (request.wait == ProcessWait::KeepingUiAlive && CanKeepUiAlive()) {
        // Only the user-interface thread's wait stops the page timers: a worker's wait
        // must not freeze the pages.
        const TimerSuspension suspension;
        result.interruptedByQuit = WaitKeepingUiAlive(process);
    } else {
        process.waitForFinished(-1);
    }
    result.exitedNormally = !result.interruptedByQuit && process.state() == QProcess::NotRunning &&
                            process.exitStatus() == QProcess::NormalExit;
    result.exitCode = result.exitedNormally ? process.exitCode() : -1;
    if (request.output != ProcessOutput::Discard) {
        result.standardOutput = process.readAllStandardOutput().toStdString();
        result.standardError = process.readAllStandardError().toStdString();
    }
    return result;
}

}  // namespace

ProcessResult RunProcess(const ProcessRequest& request) {
    if (request.program.empty()) {
        return {};
    }
    QProcess process;
    Configure(process, request);
    return request.wait == ProcessWait::Detached ? StartDetached(process, request)
                                                 : StartAndWait(process, request);
}

}  // namespace tarveny
