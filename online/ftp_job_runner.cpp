/*
 * Runs FTP jobs one at a time on a worker thread and publishes their outcome in atomics that the
 * caller polls. StartConnect comes first: it makes the client, and its login sets connected_,
 * which the other jobs require. Every job goes through Start, which launches the thread, and ends
 * in Finish, which stores the error text and the final status. An abort is permanent: once its
 * flag is set, no further job starts.
 */
#include "online/ftp_job_runner.h"

#include "online/ftp_client.h"

namespace tarveny {
namespace {
constexpr std::chrono::milliseconds kFtpJobActivityWait{50};
}  // namespace

FtpJobRunner::FtpJobRunner(InternetSessionOptions options) : options_(std::move(options)) {}

FtpJobRunner::~FtpJobRunner() {
    RequestAbort();
    if (worker_.joinable()) {
        worker_.join();
    }
}

bool FtpJobRunner::StartConnect(const FtpLogin& login) {
    if (IsRunning() || abortRequested_) {
        return false;
    }
    if (worker_.joinable()) {
        worker_.join();
    }
    {
        // The join above means no worker still uses the old client, so workers can read client_
        // without the lock. The lock keeps RequestAbort, on another thread, from calling into a
        // client that is being destroyed.
        std::lock_guard lock(mutex_);
        client_ = std::make_unique<FtpClient>(login.site, login.userName, login.password,
                                              login.passive, options_, FtpClient::Login::Later);
    }
    connected_ = false;
    return Start([this](FtpClient& client) {
        connected_ = client.Connect();
        return connected_.load();
    });
}

bool FtpJobRunner::StartChangeDirectory(const std::string& folder) {
    return connected_ &&
           Start([folder](FtpClient& client) { return client.ChangeDirectory(folder); });
}

bool FtpJobRunner::StartMakeDirectory(const std::string& name) {
    return connected_ && Start([name](FtpClient& client) { return client.MakeDirectory(name); });
}

bool FtpJobRunner::StartEntryExists(const std::string& name) {
    if (!connected_) {
        return false;
    }
    entryFound_ = false;
    // Not finding the entry is a result, not a failure.
    return Start([this, name](FtpClient& client) {
        entryFound_ = client.EntryExists(name);
        return !client.IsAbortRequested();
    });
}

bool FtpJobRunner::StartUpload(const std::string& localPath, const std::string& remoteName) {
    if (!connected_) {
        return false;
    }
    percent_ = 0;
    bytesSent_ = 0;
    return Start([this, localPath, remoteName](FtpClient& client) {
        return Upload(client, localPath, remoteName);
    });
}

bool FtpJobRunner::Start(std::function<bool(FtpClient&)> job) {
    if (IsRunning() || abortRequested_ || client_ == nullptr) {
        return false;
    }
    if (worker_.joinable()) {
        worker_.join();
    }
    {
        std::lock_guard lock(mutex_);
        errorText_.clear();
    }
    // Set before the thread exists, so a caller polling right after Start sees Running and not the
    // previous job's result.
    status_ = Status::Running;
    worker_ = std::jthread([this, job = std::move(job)] {
        // An abort that arrives just as the job completes still makes it a failure.
        const bool succeeded = job(*client_) && !abortRequested_;
        Finish(succeeded, client_->GetErrorText());
    });
    return true;
}

bool FtpJobRunner::Upload(FtpClient& client, const std::string& localPath,
                          const std::string& remoteName) {
    if (!client.UploadFile(localPath, remoteName, true)) {
        return false;
    }
    FtpProgress progress;
    while (!abortRequested_) {
        if (!client.UploadStep(progress)) {
            return false;
        }
        percent_ = progress.percent;
        bytesSent_ = progress.kilobytesMoved * 1024;
        if (progress.done) {
            return true;
        }
        client.WaitForActivity(kFtpJobActivityWait);
    }
    return false;
}

void FtpJobRunner::Finish(bool succeeded, const std::string& errorText) {
    {
        // Changing the status under the lock keeps WaitForEnd from missing the wake-up between its
        // check and its wait. The text goes first, so a poller that sees Failed reads the matching
        // words.
        std::lock_guard lock(mutex_);
        errorText_ = succeeded ? std::string() : errorText;
        status_ = succeeded ? Status::Succeeded : Status::Failed;
    }
    ended_.notify_all();
}

std::string FtpJobRunner::GetErrorText() const {
    std::lock_guard lock(mutex_);
    return errorText_;
}

void FtpJobRunner::RequestAbort() {
    // The flag goes up before the lock is taken: if StartConnect is replacing the client
    // meanwhile, Start sees the flag and refuses the login.
    abortRequested_ = true;
    std::lock_guard lock(mutex_);
    if (client_ != nullptr) {
        client_->RequestAbort();
    }
}

bool FtpJobRunner::WaitForEnd(std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex_);
    return ended_.wait_for(lock, limit, [this] { return status_ != Status::Running; });
}

}  // namespace tarveny
