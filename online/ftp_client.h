#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/net/internet_session.h"
#include "online/online_options.h"

namespace tarveny {

class SafeFileWriter;

// Progress of an FTP transfer, written by every step.
struct FtpProgress {
    bool done = false;
    int32_t percent = 0;
    int64_t kilobytesMoved = 0;
    int64_t kilobytesTotal = 0;
};

// One FTP site, kept on one connection: login, the remote folder, listings and one
// transfer at a time. Transfers are stepped from the owner's timer and never wait; the
// login, ChangeDirectory, EntryExists, FindFirst and PutFile are single calls that wait
// within the time limits of the options (connect, and no progress). Every failure leaves
// its words in GetErrorText, with the network library's own words where they help; a
// password never appears in them, nor in any address.
//
// Sites are "ftp://" or "ftps://" addresses, or a bare "host[:port]" taken as ftp. On
// ftp, TLS is asked for and used when the server offers it, and its certificate must then
// verify. Passive mode tries EPSV, then PASV (ignoring the address in the PASV reply);
// active mode lets the server connect back.
//
// RequestAbort may be called from any thread: the transfer or login under way ends at the
// network library's next progress call, and later calls fail until the client is gone.
class FtpClient {
public:
    // When the constructor logs in: at once, or at the first Connect (so that another
    // thread can abort the login through RequestAbort).
    enum class Login { Now = 1, Later };

    FtpClient(const std::string& site, const std::string& userName, const std::string& password,
              bool passive, InternetSessionOptions options = OnlineSessionOptions(),
              Login login = Login::Now);
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    // Logs in when the client was made with Login::Later; true when connected.
    bool Connect();
    void RequestAbort() { abortRequested_ = true; }
    bool IsAbortRequested() const { return abortRequested_; }

    bool IsConnected() const { return connected_; }
    const std::string& GetErrorText() const { return errorText_; }
    // The remote folder, relative to the login folder unless it begins with "/".
    const std::string& CurrentFolder() const { return folder_; }

    // Starts sending the local file as the remote name in the current folder, ending the
    // transfer under way. The name may hold no "/" and no control character.
    bool UploadFile(const std::string& localPath, const std::string& remoteName, bool binary);
    // One step; done only when the server confirmed the transfer and every byte of the
    // file was sent.
    bool UploadStep(FtpProgress& progress);
    // Starts fetching the remote name into the local file, which is replaced only when the
    // whole file arrived.
    bool StartDownload(const std::string& localPath, const std::string& remoteName, bool binary);
    bool DownloadStep(FtpProgress& progress);
    // Sends the whole file in one call.
    bool PutFile(const std::string& localPath, const std::string& remoteName);

    // Enters the folder (relative to the current one, or from the root with a leading
    // "/"); the current folder changes only when the server let us in.
    bool ChangeDirectory(const std::string& folder);
    // Makes the folder (a plain name) in the current folder; true when it is there after.
    bool MakeDirectory(const std::string& name);
    // The current folder lists an entry of exactly that name (case-sensitive).
    bool EntryExists(const std::string& name);
    // Lists the entries of the current folder that match the pattern ("*" and "?"); each
    // call gives one name (empty after the last) with ok and is-folder flags.
    std::string FindFirst(const std::string& pattern, bool& ok, bool& isFolder);
    std::string FindNext(bool& ok, bool& isFolder);

    // Waits at most the limit for network activity of the transfer under way; for tests
    // and worker threads.
    void WaitForActivity(std::chrono::milliseconds limit);

private:
    struct Handles;
    struct ListedEntry {
        std::string name;
        bool isFolder = false;
    };
    enum class TransferKind { None = 1, Upload, Download };

    void Prepare(const std::string& address);
    bool RunToEnd(std::string& failure);
    bool BeginTransfer();
    // Starts a stepped upload or download that the options describe.
    bool StartTransfer(TransferKind kind, bool binary, const char* failureText);
    // One step of the transfer; nullopt while it runs, else its success (with the failure
    // text on failure).
    std::optional<bool> StepTransfer(std::string& failure);
    void EndTransfer();
    std::string FolderAddress(const std::string& folder) const;
    std::string FileAddress(const std::string& name) const;
    bool Fail(const std::string& text);
    size_t ReadUpload(char* destination, size_t length);
    size_t WriteDownload(const char* data, size_t length);
    static size_t OnUploadData(char* destination, size_t size, size_t count, void* context);
    static size_t OnDownloadData(char* data, size_t size, size_t count, void* context);
    static size_t OnListData(char* data, size_t size, size_t count, void* context);
    static long OnListedEntry(const void* info, void* context, int remains);
    static long OnListedEntryEnd(void* context);
    static int OnProgress(void* context, int64_t, int64_t downloaded, int64_t, int64_t uploaded);

    InternetSessionOptions options_;
    std::unique_ptr<Handles> handles_;
    std::string base_;
    std::string userName_;
    std::string password_;
    bool passive_;
    bool connected_ = false;
    bool loginTried_ = false;
    std::atomic<bool> abortRequested_{false};
    std::string folder_;
    std::string errorText_;

    TransferKind transfer_ = TransferKind::None;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> localFile_{nullptr, &std::fclose};
    std::unique_ptr<SafeFileWriter> download_;
    int64_t localSize_ = 0;
    int64_t transferred_ = 0;
    size_t movedThisStep_ = 0;
    bool paused_ = false;
    bool localFileEndedEarly_ = false;
    // The network library's code for the last finished transfer.
    int lastResult_ = 0;

    std::string listing_;
    std::vector<ListedEntry> entries_;
    size_t nextEntry_ = 0;
    bool listingOpen_ = false;
};

}  // namespace tarveny
