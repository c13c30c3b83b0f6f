/*
 * Runs a Python FTP server as a child process for the life of an object. The constructor turns the
 * options into a command line, starts the child with its standard output on a pipe and waits for
 * the first line, which must hold the port. Stop ends the child and collects its exit status; the
 * destructor and the constructor's failure path both use it.
 */
#include "tests/support/local_ftp_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace tarveny::test {
namespace {

// Debian's interpreter, which has the packaged pyftpdlib whatever PATH puts first.
constexpr char kPython[] = "/usr/bin/python3";

// The names are passed to the server script as its --mode; the last return covers a value outside
// the enumeration.
std::string ModeName(FtpTestMode mode) {
    switch (mode) {
        case FtpTestMode::Normal:
            return "normal";
        case FtpTestMode::NoBanner:
            return "no-banner";
        case FtpTestMode::Malformed:
            return "malformed";
        case FtpTestMode::FullDisk:
            return "full-disk";
        case FtpTestMode::No226:
            return "no-226";
        case FtpTestMode::DropData:
            return "drop-data";
        case FtpTestMode::HideStored:
            return "hide-stored";
    }
    return "normal";
}

std::vector<std::string> ServerArguments(const FtpTestServerOptions& options) {
    std::vector<std::string> arguments = {kPython, TARVENY_FTP_TEST_SERVER, "--mode",
                                          ModeName(options.mode), "--drop-after",
                                          std::to_string(options.dropAfterBytes)};
    for (const FtpTestUser& user : options.users) {
        arguments.insert(arguments.end(),
                         {"--user", user.name + ":" + user.password + ":" + user.home.string()});
    }
    // The key file is passed only together with a certificate.
    if (!options.certificateFile.empty()) {
        arguments.insert(arguments.end(),
                         {"--tls", options.certificateFile.string(), options.keyFile.string()});
    }
    return arguments;
}

// The first line the server prints, waiting at most the limit.
std::string ReadFirstLine(int descriptor, std::chrono::milliseconds limit) {
    // One deadline covers the whole line: each pass polls just for the time left, so output in
    // small pieces cannot stretch the wait.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string line;
    while (line.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd watched{descriptor, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&watched, 1, static_cast<int>(left.count())) <= 0) {
            break;
        }
        char chunk[64];
        const ssize_t got = ::read(descriptor, chunk, sizeof(chunk));
        // Zero means the output has ended, as when the child has exited; what was read so far is
        // returned.
        if (got <= 0) {
            break;
        }
        line.append(chunk, static_cast<size_t>(got));
    }
    return line.substr(0, line.find('\n'));
}

}  // namespace

LocalFtpServer::LocalFtpServer(const FtpTestServerOptions& options) {
    int output[2];
    // Close-on-exec keeps both pipe ends out of the child, except for the copy that dup2 makes on
    // its standard output.
    if (::pipe2(output, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make a pipe for the FTP test server");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    const std::vector<std::string> arguments = ServerArguments(options);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        // The pointers lead into arguments, which must stay unchanged until the spawn has
        // returned.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const int spawned = ::posix_spawn(&pid_, kPython, &actions, nullptr, argv.data(), environ);
    // After this the parent closes its own write end; while that stayed open, a child that died
    // early would not end the output and the read would wait out its ten seconds.
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    const std::string line =
        spawned == 0 ? ReadFirstLine(output[0], std::chrono::seconds(10)) : std::string();
    ::close(output[0]);
    const int port = line.empty() ? 0 : std::atoi(line.c_str());
    // atoi gives 0 for text that starts with no number, so an error message fails in the same way
    // as no line.
    if (port <= 0 || port > 65535) {
        // The destructor does not run when the constructor throws, so a child that did start is
        // ended here.
        Stop();
        throw std::runtime_error(
            "the FTP test server did not start: is python3-pyftpdlib installed?");
    }
    port_ = static_cast<uint16_t>(port);
}

LocalFtpServer::~LocalFtpServer() { Stop(); }

void LocalFtpServer::Stop() {
    // Besides making a second call do nothing, this keeps 0 and -1 away from kill, where they mean
    // a whole group or every process that may be signalled.
    if (pid_ <= 0) {
        return;
    }
    ::kill(pid_, SIGTERM);
    // 200 tries, 10 ms apart, give the child about two seconds to end by itself before it is
    // killed.
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            // Once collected, the process number may be given to another process, so it is
            // forgotten at once.
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

std::string LocalFtpServer::Site() const { return "127.0.0.1:" + std::to_string(port_); }

}  // namespace tarveny::test
