/*
 * Carries a signal from its handler into Qt's event loop over a socket pair: the handler writes a
 * byte, the notifier wakes, and OnSignalled makes the Qt calls a handler must not make.
 */
#include "viewer/termination_signals.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

#include <array>
#include <cerrno>

namespace tarveny {
namespace {

constexpr std::array kTerminationSignalNumbers{SIGTERM, SIGINT, SIGHUP};

// The handler may only write: the event loop reads the other end.
int terminationSignalWriteEnd = -1;
int terminationSignalReadEnd = -1;

void OnTerminationSignal(int) {
    // write() may change errno under the interrupted code, which may be about to read it.
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(terminationSignalWriteEnd, &byte, 1);
    errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals() {
    int ends[2];
    // Non-blocking, so a full buffer cannot hang the handler and the draining read loop ends.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0) {
        return;
    }
    terminationSignalReadEnd = ends[0];
    terminationSignalWriteEnd = ends[1];
    notifier_ = new QSocketNotifier(terminationSignalReadEnd, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::OnSignalled);
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : kTerminationSignalNumbers) {
        sigaction(number, &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals() {
    // Null means socketpair failed and no handler was installed.
    if (notifier_ == nullptr) {
        return;
    }
    // Handlers go first, so none writes to a closed descriptor.
    for (const int number : kTerminationSignalNumbers) {
        signal(number, SIG_DFL);
    }
    delete notifier_;
    close(terminationSignalReadEnd);
    close(terminationSignalWriteEnd);
    terminationSignalReadEnd = -1;
    terminationSignalWriteEnd = -1;
}

void TerminationSignals::OnSignalled() {
    char bytes[16];
    // Merges queued signals: 20 bytes take reads of 16 and 4, then -1 ends the loop.
    while (read(terminationSignalReadEnd, bytes, sizeof bytes) > 0) {
    }
    requested_ = true;
    QCoreApplication::exit(0);
}

}  // namespace tarveny
