#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "core/net/internet_session.h"
#include "online/online_options.h"

namespace tarveny {

class FtpClient;

// Where and how to log in to an FTP site.
struct FtpLogin {
    std::string site;
    std::string userName;
    // Clear only in memory, never in a message or trace.
    std::string password;
    bool passive = true;
};

// Runs the FTP work of a dialog off the user-interface thread: it owns one FtpClient and
// runs one job at a time (log in, change folder, look for an entry, upload a file) on a
// worker thread, which waits on the transfer's sockets between steps. The dialog starts a
// job from its timer and polls it on later ticks; a question to the user comes between
// jobs. RequestAbort ends the job under way at the network library's next progress call,
// and the destructor aborts and joins the worker.
class FtpJobRunner {
public:
    enum class Status { Idle = 1, Running, Succeeded, Failed };

    explicit FtpJobRunner(InternetSessionOptions options = OnlineSessionOptions());
    ~FtpJobRunner();
    FtpJobRunner(const FtpJobRunner&) = delete;
    FtpJobRunner& operator=(const FtpJobRunner&) = delete;

    // Each Start is refused (false) while a job runs; the folder and file jobs also need a
    // login that succeeded.
    bool StartConnect(const FtpLogin& login);
    bool StartChangeDirectory(const std::string& folder);
    bool StartEntryExists(const std::string& name);
    bool StartMakeDirectory(const std::string& name);
    bool StartUpload(const std::string& localPath, const std::string& remoteName);

    // The state of the last job; never blocks.
    Status Poll() const { return status_; }
    bool IsRunning() const { return status_ == Status::Running; }
    bool IsConnected() const { return connected_; }
    // After an EntryExists job: whether the entry was listed.
    bool EntryFound() const { return entryFound_; }
    // Of the upload under way or last ended.
    int32_t Percent() const { return percent_; }
    int64_t BytesSent() const { return bytesSent_; }
    // After a failed job: what went wrong, in the client's words.
    std::string GetErrorText() const;

    // Ends the job under way; from any thread. Later jobs are refused.
    void RequestAbort();
    bool IsAbortRequested() const { return abortRequested_; }
    // Waits at most the limit for the job under way to end; for tests and benchmarks.
    bool WaitForEnd(std::chrono::milliseconds limit) const;

private:
    bool Start(std::function<bool(FtpClient&)> job);
    bool Upload(FtpClient& client, const std::string& localPath, const std::string& remoteName);
    void Finish(bool succeeded, const std::string& errorText);

    InternetSessionOptions options_;
    std::unique_ptr<FtpClient> client_;
    // Guards client_'s replacement against RequestAbort and the error text.
    mutable std::mutex mutex_;
    mutable std::condition_variable ended_;
    std::string errorText_;
    std::atomic<Status> status_{Status::Idle};
    std::atomic<bool> connected_{false};
    std::atomic<bool> entryFound_{false};
    std::atomic<int32_t> percent_{0};
    std::atomic<int64_t> bytesSent_{0};
    std::atomic<bool> abortRequested_{false};
    std::jthread worker_;
};

}  // namespace tarveny
