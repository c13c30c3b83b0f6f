#include "platform/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace tarveny {
namespace {

// A detached program's standard input is a pipe filled before it starts, so the text must
// fit into the pipe's buffer (which can be grown up to the system limit, 1 MiB by default).
constexpr std::size_t kDetachedInputLimit = 1 << 20;
// Without a pidfd (kernels before 5.3) the end of a program is looked for this often.
constexpr int kProcessExitPollMilliseconds = 10;
constexpr std::size_t kProcessReadChunk = 64 * 1024;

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

// A pipe whose parent end is non-blocking; both ends close on exec (the child gets its end
// through a dup2, which clears that).
bool MakeChildPipe(UniqueDescriptor& readEnd, UniqueDescriptor& writeEnd, bool parentReads) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return false;
    }
    readEnd = UniqueDescriptor(ends[0]);
    writeEnd = UniqueDescriptor(ends[1]);
    const int parentEnd = parentReads ? ends[0] : ends[1];
    return ::fcntl(parentEnd, F_SETFL, ::fcntl(parentEnd, F_GETFL) | O_NONBLOCK) == 0;
}

class SpawnActions {
  public:
    SpawnActions() {
        ::posix_spawn_file_actions_init(&actions_);
        ::posix_spawnattr_init(&attributes_);
        // Signals the starting thread blocks or this process ignores (SIGPIPE) are the
        // program's own business again.
        sigset_t none;
        sigemptyset(&none);
        ::posix_spawnattr_setsigmask(&attributes_, &none);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        ::posix_spawnattr_setsigdefault(&attributes_, &defaults);
        ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnActions() {
        ::posix_spawn_file_actions_destroy(&actions_);
        ::posix_spawnattr_destroy(&attributes_);
    }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    void Open(int target, const char* path, int flags) {
        ::posix_spawn_file_actions_addopen(&actions_, target, path, flags, 0);
    }
    void Dup(int source, int target) {
        ::posix_spawn_file_actions_adddup2(&actions_, source, target);
    }
    void ChangeFolder(const std::string& folder) {
        ::posix_spawn_file_actions_addchdir_np(&actions_, folder.c_str());
    }

    // The program's id, or -1 when it could not be started (also when exec failed).
    pid_t Spawn(const ProcessRequest& request) const {
        std::vector<char*> environment;
        if (request.environment) {
            for (const std::string& entry : *request.environment) {
                environment.push_back(const_cast<char*>(entry.c_str()));
            }
            environment.push_back(nullptr);
        }
        char* const* envp = request.environment ? environment.data() : environ;
        std::vector<char*> argv;
        argv.reserve(request.arguments.size() + 2);
        argv.push_back(const_cast<char*>(request.program.c_str()));
        for (const std::string& argument : request.arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        pid_t pid = -1;
        // A name without a slash is looked up on PATH; a path is taken as it is.
        const bool onPath = request.program.find('/') == std::string::npos;
        const int error = onPath ? ::posix_spawnp(&pid, request.program.c_str(), &actions_,
                                                  &attributes_, argv.data(), envp)
                                 : ::posix_spawn(&pid, request.program.c_str(), &actions_,
                                                 &attributes_, argv.data(), envp);
        return error == 0 ? pid : -1;
    }

  private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

UniqueDescriptor WatchProcessExit(pid_t pid) {
#if defined(SYS_pidfd_open)
    return UniqueDescriptor(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
#else
    (void)pid;
    return {};
#endif
}

// Whether the program has ended, without reaping it.
bool ProcessEnded(const ChildProcess& child) {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(child.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == child.pid;
}

// Writing to a program that has closed its standard input raises SIGPIPE, which would end
// this process: the signal is blocked on this thread while the pipe is written, and one
// raised by such a write is taken back before the block ends.
class ProcessPipeSignalBlock {
  public:
    ProcessPipeSignalBlock() {
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        ::pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous_);
    }
    ~ProcessPipeSignalBlock() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    ProcessPipeSignalBlock(const ProcessPipeSignalBlock&) = delete;
    ProcessPipeSignalBlock& operator=(const ProcessPipeSignalBlock&) = delete;

    void TakeRaisedSignal() const {
        if (sigismember(&previous_, SIGPIPE)) {
            return;  // blocked before: not ours to take
        }
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        const timespec now{};
        ::sigtimedwait(&pipeSignal, nullptr, &now);
    }

  private:
    sigset_t previous_;
};

// Reads what is there; false once the pipe is at its end (or broken).
bool ReadProcessPipe(UniqueDescriptor& pipe, bool errors, const ProcessSink& sink) {
    char buffer[kProcessReadChunk];
    for (;;) {
        const ssize_t count = ::read(pipe.Get(), buffer, sizeof buffer);
        if (count > 0) {
            sink(errors, buffer, static_cast<std::size_t>(count));
            continue;
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0 && errno == EAGAIN) {
            return true;
        }
        pipe = UniqueDescriptor();
        return false;
    }
}

}  // namespace

std::optional<ChildProcess> SpawnChild(const ProcessRequest& request) {
    if (request.program.empty()) {
        return std::nullopt;
    }
    const bool detached = request.wait == ProcessWait::Detached;
    SpawnActions actions;
    ChildProcess child;
    UniqueDescriptor childInput;
    UniqueDescriptor childOutput;
    UniqueDescriptor childErrors;
    if (request.standardInput && detached) {
        childInput = FilledPipe(*request.standardInput);
        if (!childInput) {
            return std::nullopt;
        }
    } else if (request.standardInput && !MakeChildPipe(childInput, child.input, false)) {
        return std::nullopt;
    }
    if (childInput) {
        actions.Dup(childInput.Get(), STDIN_FILENO);
    } else {
        actions.Open(STDIN_FILENO, "/dev/null", O_RDONLY);
    }
    if (request.output == ProcessOutput::Discard || detached) {
        actions.Open(STDOUT_FILENO, "/dev/null", O_WRONLY);
    } else {
        if (!MakeChildPipe(child.output, childOutput, true)) {
            return std::nullopt;
        }
        actions.Dup(childOutput.Get(), STDOUT_FILENO);
    }
    if (request.output == ProcessOutput::CaptureWithErrors && !detached) {
        if (!MakeChildPipe(child.errors, childErrors, true)) {
            return std::nullopt;
        }
        actions.Dup(childErrors.Get(), STDERR_FILENO);
    } else if (request.output == ProcessOutput::CaptureMerged && !detached) {
        actions.Dup(childOutput.Get(), STDERR_FILENO);
    }
    if (!request.workingFolder.empty()) {
        actions.ChangeFolder(request.workingFolder);
    }
    child.pid = actions.Spawn(request);
    if (child.pid <= 0) {
        return std::nullopt;
    }
    child.exitWatch = WatchProcessExit(child.pid);
    return child;
}

ProcessEnd ReapProcess(pid_t pid) {
    int status = 0;
    pid_t reaped = -1;
    do {
        reaped = ::waitpid(pid, &status, 0);
    } while (reaped < 0 && errno == EINTR);
    ProcessEnd end;
    if (reaped == pid && WIFEXITED(status)) {
        end.exitedNormally = true;
        end.exitCode = WEXITSTATUS(status);
    }
    return end;
}

bool PumpProcess(ChildProcess& child, const std::string* input, std::size_t& inputWritten,
                 const ProcessSink& sink,
                 std::optional<std::chrono::steady_clock::time_point> deadline) {
    const ProcessPipeSignalBlock pipeSignalBlock;
    for (;;) {
        pollfd watched[4];
        nfds_t count = 0;
        const auto watch = [&](const UniqueDescriptor& descriptor, short events) {
            if (descriptor) {
                watched[count++] = {descriptor.Get(), events, 0};
            }
        };
        if (child.input && (input == nullptr || inputWritten >= input->size())) {
            child.input = UniqueDescriptor();  // all given: the program reads its end
        }
        watch(child.input, POLLOUT);
        watch(child.output, POLLIN);
        watch(child.errors, POLLIN);
        watch(child.exitWatch, POLLIN);
        int timeout = child.exitWatch ? -1 : kProcessExitPollMilliseconds;
        if (deadline) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                *deadline - std::chrono::steady_clock::now());
            const int leftMilliseconds = static_cast<int>(std::max<int64_t>(0, left.count()));
            timeout = timeout < 0 ? leftMilliseconds : std::min(timeout, leftMilliseconds);
        }
        const int ready = ::poll(watched, count, timeout);
        if (ready < 0 && errno != EINTR) {
            return ProcessEnded(child);
        }
        if (child.input && input != nullptr) {
            const ssize_t written = ::write(child.input.Get(), input->data() + inputWritten,
                                            input->size() - inputWritten);
            if (written > 0) {
                inputWritten += static_cast<std::size_t>(written);
            } else if (written < 0 && errno != EAGAIN && errno != EINTR) {
                if (errno == EPIPE) {
                    pipeSignalBlock.TakeRaisedSignal();
                }
                child.input = UniqueDescriptor();
                inputWritten = input->size();
            }
        }
        if (child.output) {
            ReadProcessPipe(child.output, false, sink);
        }
        if (child.errors) {
            ReadProcessPipe(child.errors, true, sink);
        }
        if (ProcessEnded(child)) {
            // What it wrote before it ended is all in the pipes now.
            if (child.output) {
                ReadProcessPipe(child.output, false, sink);
            }
            if (child.errors) {
                ReadProcessPipe(child.errors, true, sink);
            }
            child.input = UniqueDescriptor();
            return true;
        }
        if (deadline && std::chrono::steady_clock::now() >= *deadline) {
            return false;
        }
    }
}

}  // namespace tarveny
