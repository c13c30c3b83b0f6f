/*
 * Logs in to an FTP site through libcurl, moves files, and changes, makes and lists folders. One
 * easy handle and one multi handle serve all transfers, so the login is kept from one to the next.
 * Prepare resets the easy handle, the operation adds its own options, and the transfer then runs
 * in one of two ways. Folder work and listings block in RunToEnd, while uploads and downloads
 * advance a little with each UploadStep or DownloadStep. During a step libcurl calls the static
 * functions at the end, which move the data, pause when the step's budget is spent, or stop the
 * transfer. These operations need a successful Connect first.
 */
#include "online/ftp_client.h"

#include <curl/curl.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>

#include "core/files/safe_file_writer.h"
#include "core/net/transfer_deadline.h"
#include "core/net/transfer_stall_watch.h"
#include "online/online_address.h"
#include "platform/trace.h"

#if defined(__SANITIZE_ADDRESS__)
#define TARVENY_FTP_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARVENY_FTP_LEAK_CHECKER 1
#endif
#endif
#ifdef TARVENY_FTP_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace tarveny {
namespace {

// Under the leak checker, ignores what is allocated while it lives; nothing otherwise.
class ScopedLibraryLeakAllowance {
public:
    ScopedLibraryLeakAllowance() {
#ifdef TARVENY_FTP_LEAK_CHECKER
        __lsan_disable();
#endif
    }
    ~ScopedLibraryLeakAllowance() {
#ifdef TARVENY_FTP_LEAK_CHECKER
        __lsan_enable();
#endif
    }
    // Not copyable, because each disable must be matched by exactly one enable.
    ScopedLibraryLeakAllowance(const ScopedLibraryLeakAllowance&) = delete;
    ScopedLibraryLeakAllowance& operator=(const ScopedLibraryLeakAllowance&) = delete;
};

// The bytes after which a step's data callback pauses the transfer, so that one step cannot keep
// the caller for a whole large file.
constexpr size_t kFtpStepBudget = 64 * 1024;
// Bounds the memory a server can make a listing take, both for plain listings and for the names of
// a wildcard search.
constexpr size_t kMaxListingBytes = 4 * 1024 * 1024;
constexpr int kFtpPollMilliseconds = 100;

struct FtpEasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct FtpMultiDeleter {
    void operator()(CURLM* handle) const { curl_multi_cleanup(handle); }
};

bool HoldsControlCharacter(const std::string& text) {
    // The cast matters where char is signed: without it the bytes of UTF-8 letters would be
    // negative and count as control characters. Line ends are among those caught, as they would
    // end an FTP command early.
    return std::ranges::any_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// A name the client may put in a remote path: not empty, no "/" and no control character.
bool IsPlainRemoteName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && !HoldsControlCharacter(name);
}

// The caller must have checked that the text starts with the prefix; only its length is used here.
std::string WithoutPrefix(const std::string& text, std::string_view prefix) {
    return text.substr(prefix.size());
}

}  // namespace

// The easy handle leaves the multi handle before either is cleaned up; the multi handle's
// connection pool keeps the control connection between transfers.
struct FtpClient::Handles {
    // Members are destroyed in reverse order, so the easy handle is cleaned up before the multi
    // handle, after the destructor has detached it.
    std::unique_ptr<CURLM, FtpMultiDeleter> multi{curl_multi_init()};
    std::unique_ptr<CURL, FtpEasyDeleter> easy{curl_easy_init()};
    // libcurl keeps only the address of this buffer, so it lives beside the handle that writes to
    // it.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::optional<TransferStallWatch> stallWatch;
    std::optional<TransferDeadline> deadline;
    // True while the easy handle is in the multi handle. It lets Detach be called at any time, and
    // more than once.
    bool added = false;

    ~Handles() { Detach(); }
    void Detach() {
        if (added) {
            curl_multi_remove_handle(multi.get(), easy.get());
            added = false;
        }
    }
};

// Splits the site into scheme, host and starting folder: "host/a/b/" gives the folder "a/b" and
// the scheme "ftp". A second slash after the host, as in "host//var", leaves "/var", which
// FolderAddress takes as a path from the server's root.
FtpClient::FtpClient(const std::string& site, const std::string& userName,
                     const std::string& password, bool passive, InternetSessionOptions options,
                     Login login)
    : options_(std::move(options)),
      handles_(std::make_unique<Handles>()),
      userName_(userName),
      password_(password),
      passive_(passive) {
    std::string scheme = "ftp";
    std::string rest = site;
    if (site.starts_with("ftp://")) {
        rest = WithoutPrefix(site, "ftp://");
    } else if (site.starts_with("ftps://")) {
        scheme = "ftps";
        rest = WithoutPrefix(site, "ftps://");
    }
    const size_t slash = rest.find('/');
    const std::string host = rest.substr(0, slash);
    if (slash != std::string::npos) {
        folder_ = rest.substr(slash + 1);
        while (folder_.ends_with('/')) {
            folder_.pop_back();
        }
    }
    if (!IsValidOnlineHost(host) || HoldsControlCharacter(folder_) || handles_->multi == nullptr ||
        handles_->easy == nullptr) {
        // base_ stays empty on this path, and Connect takes that as the sign that there is no site
        // to log in to.
        Fail("Failed to open FTP site!\nThe site address is not valid.");
        return;
    }
    base_ = scheme + "://" + host;
    if (login == Login::Now) {
        Connect();
    }
}

// Tries the login once per client; later calls return the first outcome without touching the
// network.
bool FtpClient::Connect() {
    if (loginTried_ || base_.empty()) {
        return connected_;
    }
    loginTried_ = true;
    Prepare(FolderAddress(folder_));
    // Without a body libcurl logs in and enters the folder but lists nothing. A starting folder
    // that does not exist therefore fails the login too.
    curl_easy_setopt(handles_->easy.get(), CURLOPT_NOBODY, 1L);
    std::string failure;
    connected_ = RunToEnd(failure);
    if (!connected_) {
        Fail("Failed to open FTP site!\n" + failure);
    }
    return connected_;
}

FtpClient::~FtpClient() { EndTransfer(); }

// Brings the easy handle to a known state for one transfer. The reset clears what the last
// operation set, such as upload or wildcard options, so callers must add their own options after
// this call. It also ends a transfer still under way.
void FtpClient::Prepare(const std::string& address) {
    EndTransfer();
    CURL* easy = handles_->easy.get();
    // A reset keeps the handle's live connection, so the login stays.
    curl_easy_reset(easy);
    handles_->errorBuffer[0] = '\0';
    // Both watches are made anew, so the time spent by an earlier transfer does not count against
    // this one.
    handles_->stallWatch.emplace(std::chrono::duration_cast<std::chrono::milliseconds>(
        options_.stallTimeout));
    handles_->deadline.emplace(options_.deadlineFloor, options_.deadlineMinimumRate, 0, 0);
    // The option takes whole seconds, and 0 would leave libcurl's own default in force, so the
    // limit is at least 1.
    const long stallSeconds = std::max<long>(1, static_cast<long>(options_.stallTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, handles_->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
    curl_easy_setopt(easy, CURLOPT_USERNAME, userName_.c_str());
    curl_easy_setopt(easy, CURLOPT_PASSWORD, password_.c_str());
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(options_.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, stallSeconds);
    // With "ftps" the transfer fails unless TLS is in use; with "ftp" TLS is tried and the
    // transfer goes on without it when the server does not offer it.
    curl_easy_setopt(easy, CURLOPT_USE_SSL,
                     base_.starts_with("ftps:") ? CURLUSESSL_ALL : CURLUSESSL_TRY);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caFile.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, options_.caFile.c_str());
    }
    if (options_.proxy == ProxyUse::None) {
        curl_easy_setopt(easy, CURLOPT_PROXY, "");
    }
    curl_easy_setopt(easy, CURLOPT_FTP_USE_EPSV, 1L);
    // The data connection goes to the host of the control connection, whatever address the
    // server's passive reply names. Servers behind address translation often name one that cannot
    // be reached.
    curl_easy_setopt(easy, CURLOPT_FTP_SKIP_PASV_IP, 1L);
    if (!passive_) {
        // Active mode: the server connects back, and "-" lets libcurl pick the local address.
        curl_easy_setopt(easy, CURLOPT_FTPPORT, "-");
    }
    // libcurl calls the progress function only when this is off. Cancelling, the deadline and the
    // stall check all depend on that call.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &FtpClient::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, static_cast<void*>(this));
    // Received data goes to listing_ unless the operation says otherwise; StartDownload replaces
    // the function and keeps the same context.
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &FtpClient::OnListData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, static_cast<void*>(this));
}

// Blocks until the transfer ends, and fills the failure text only when it returns false. transfer_
// stays None meanwhile, so the step methods do not take this transfer for theirs.
bool FtpClient::RunToEnd(std::string& failure) {
    if (!BeginTransfer()) {
        failure = "the transfer could not be started";
        return false;
    }
    std::optional<bool> result;
    // The loop tests whether there is a result, not its value: a held false ends it as well.
    while (!(result = StepTransfer(failure))) {
        curl_multi_poll(handles_->multi.get(), nullptr, 0, kFtpPollMilliseconds, nullptr);
    }
    return *result;
}

bool FtpClient::BeginTransfer() {
    movedThisStep_ = 0;
    paused_ = false;
    handles_->added = curl_multi_add_handle(handles_->multi.get(), handles_->easy.get()) == CURLM_OK;
    return handles_->added;
}

// Expects Prepare and the operation's own options to be done. transfer_ is set only after a
// successful start, and a failed start closes the local file again.
bool FtpClient::StartTransfer(TransferKind kind, bool binary, const char* failureText) {
    curl_easy_setopt(handles_->easy.get(), CURLOPT_TRANSFERTEXT, binary ? 0L : 1L);
    if (!BeginTransfer()) {
        EndTransfer();
        return Fail(failureText);
    }
    transfer_ = kind;
    return true;
}

// Does one round of work and returns nothing while the transfer goes on, else whether it
// succeeded. By the time it returns a result the easy handle is detached, but the local files are
// still open for the caller to finish.
std::optional<bool> FtpClient::StepTransfer(std::string& failure) {
    movedThisStep_ = 0;
    if (paused_) {
        // Cleared before the transfer is resumed, since resuming may run a data callback at once,
        // and a new pause set there must not be lost.
        paused_ = false;
        // The time the caller let pass between two steps is not the server's silence, so it does
        // not count as a stall.
        handles_->stallWatch->Restart();
        curl_easy_pause(handles_->easy.get(), CURLPAUSE_CONT);
    }
    int running = 0;
    curl_multi_perform(handles_->multi.get(), &running);
    int remaining = 0;
    while (CURLMsg* message = curl_multi_info_read(handles_->multi.get(), &remaining)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        // Copied out before Detach, because the message is no longer valid once the handle leaves
        // the multi handle.
        const CURLcode code = message->data.result;
        lastResult_ = code;
        handles_->Detach();
        if (code == CURLE_OK) {
            return true;
        }
        // The client's own reasons come first: a stop from one of its callbacks reaches libcurl as
        // a plain abort, whose text would hide the cause.
        failure = abortRequested_                     ? "The transfer was cancelled."
                  : handles_->deadline->HasPassed() ? "The transfer took longer than its time limit."
                  : handles_->stallWatch->HasStalled() ? "No data moved within the time limit."
                  : localFileEndedEarly_            ? "The local file ended early."
                  : handles_->errorBuffer[0] != '\0' ? std::string(handles_->errorBuffer)
                                                     : std::string(curl_easy_strerror(code));
        Trace("FtpClient: " + failure);
        return false;
    }
    return std::nullopt;
}

// Detaches first, so that no callback can reach a file that is already closed. It may be called
// with nothing under way. A download not yet committed is dropped without a Commit.
void FtpClient::EndTransfer() {
    handles_->Detach();
    transfer_ = TransferKind::None;
    localFile_.reset();
    download_.reset();
    paused_ = false;
}

// Builds an address that ends in "/", which makes libcurl treat it as a folder. Parts are escaped
// one by one so that the slashes between them survive: "/var/my files" becomes base_ followed by
// "/%2Fvar/my%20files/". The "%2F" makes the path start at the server's root instead of the login
// folder.
std::string FtpClient::FolderAddress(const std::string& folder) const {
    std::string address = base_ + "/";
    size_t start = 0;
    if (folder.starts_with('/')) {
        address += "%2F";
        start = 1;
    }
    while (start < folder.size()) {
        const size_t end = std::min(folder.find('/', start), folder.size());
        // Skips the empty parts of "a//b". A length of 0 would also make curl_easy_escape measure
        // the text itself and take in the rest of the folder.
        if (end > start) {
            char* escaped = curl_easy_escape(handles_->easy.get(), folder.data() + start,
                                             static_cast<int>(end - start));
            address += std::string(escaped != nullptr ? escaped : "") + "/";
            curl_free(escaped);
        }
        start = end + 1;
    }
    return address;
}

std::string FtpClient::FileAddress(const std::string& name) const {
    char* escaped = curl_easy_escape(handles_->easy.get(), name.c_str(), static_cast<int>(name.size()));
    std::string address = FolderAddress(folder_) + (escaped != nullptr ? escaped : "");
    curl_free(escaped);
    return address;
}

// Returns false in every case, so that callers can store the text and leave in one statement.
bool FtpClient::Fail(const std::string& text) {
    errorText_ = text;
    Trace("FtpClient: " + text);
    return false;
}

// Checks the local file and the remote name, then starts the upload; the data moves in UploadStep.
// Without a login it returns at once and leaves the error text from Connect in place.
bool FtpClient::UploadFile(const std::string& localPath, const std::string& remoteName,
                           bool binary) {
    if (!connected_) {
        return false;
    }
    EndTransfer();
    struct stat status {};
    if (::stat(localPath.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return Fail("File does not exist!");
    }
    if (!IsPlainRemoteName(remoteName)) {
        return Fail("Cannot upload file to the FTP site!");
    }
    Prepare(FileAddress(remoteName));
    // Opened after Prepare, which ends the previous transfer and would close the file again.
    localFile_.reset(std::fopen(localPath.c_str(), "rb"));
    if (localFile_ == nullptr) {
        return Fail("Cannot read file from the FTP site!");
    }
    // The size is fixed here: libcurl is told it, ReadUpload sends no more than it, and UploadStep
    // measures success against it.
    localSize_ = static_cast<int64_t>(status.st_size);
    transferred_ = 0;
    localFileEndedEarly_ = false;
    CURL* easy = handles_->easy.get();
    curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(localSize_));
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, &FtpClient::OnUploadData);
    curl_easy_setopt(easy, CURLOPT_READDATA, static_cast<void*>(this));
    return StartTransfer(TransferKind::Upload, binary, "Cannot upload file to the FTP site!");
}

// Returns true while the upload goes on and when it is done, and false on failure or when no
// upload is under way.
bool FtpClient::UploadStep(FtpProgress& progress) {
    progress = {};
    if (transfer_ != TransferKind::Upload) {
        return false;
    }
    std::string failure;
    const std::optional<bool> result = StepTransfer(failure);
    // Success needs both libcurl's word and every byte handed over.
    progress.done = result.value_or(false) && transferred_ == localSize_;
    progress.kilobytesMoved = transferred_ / 1024;
    progress.kilobytesTotal = localSize_ / 1024;
    // With 1536 of 6144 bytes sent this gives 25. An empty file would divide by zero, so it goes
    // from 0 straight to 100 once done.
    progress.percent = localSize_ > 0 ? static_cast<int32_t>(transferred_ * 100 / localSize_)
                                      : (progress.done ? 100 : 0);
    if (!result) {
        return true;
    }
    EndTransfer();
    if (!progress.done) {
        return Fail("Cannot write file to the FTP site!\n" +
                    (failure.empty() ? std::string("The file was not sent whole.") : failure));
    }
    return true;
}

bool FtpClient::StartDownload(const std::string& localPath, const std::string& remoteName,
                              bool binary) {
    if (!connected_) {
        return false;
    }
    EndTransfer();
    if (!IsPlainRemoteName(remoteName)) {
        return Fail("Cannot open file on the FTP site for reading!");
    }
    Prepare(FileAddress(remoteName));
    // Made after Prepare, which would otherwise drop the new writer along with the last transfer.
    download_ = std::make_unique<SafeFileWriter>(localPath);
    if (!download_->IsOpen()) {
        download_.reset();
        return Fail("Cannot open file from the FTP site for reading!");
    }
    transferred_ = 0;
    curl_easy_setopt(handles_->easy.get(), CURLOPT_WRITEFUNCTION, &FtpClient::OnDownloadData);
    return StartTransfer(TransferKind::Download, binary,
                         "Cannot open file on the FTP site for reading!");
}

bool FtpClient::DownloadStep(FtpProgress& progress) {
    progress = {};
    if (transfer_ != TransferKind::Download) {
        return false;
    }
    std::string failure;
    const std::optional<bool> result = StepTransfer(failure);
    curl_off_t size = -1;
    curl_easy_getinfo(handles_->easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
    progress.kilobytesMoved = transferred_ / 1024;
    // The server does not always tell the size; the percentage then stays at half way.
    progress.kilobytesTotal = size >= 0 ? size / 1024 : 50;
    // Capped because more bytes may arrive than the server announced; 3000 of 12000 bytes give 25.
    progress.percent = size > 0 ? static_cast<int32_t>(std::min<int64_t>(transferred_ * 100 / size, 100)) : 50;
    if (!result) {
        return true;
    }
    // Commits only after a complete transfer, and before EndTransfer drops the writer. If the
    // transfer succeeded and the commit did not, the failure text is empty, which selects the
    // message about the local file below.
    const bool committed = *result && download_->Commit();
    EndTransfer();
    if (!committed) {
        return Fail("Cannot read file from the FTP site!\n" +
                    (failure.empty() ? std::string("The local file could not be written.") : failure));
    }
    progress.done = true;
    progress.percent = 100;
    return true;
}

// The blocking form of an upload, always in binary mode. UploadStep clears the progress on every
// call, so done is true here only after a full success.
bool FtpClient::PutFile(const std::string& localPath, const std::string& remoteName) {
    if (!UploadFile(localPath, remoteName, true)) {
        return false;
    }
    FtpProgress progress;
    while (UploadStep(progress) && !progress.done) {
        WaitForActivity(std::chrono::milliseconds(kFtpPollMilliseconds));
    }
    return progress.done;
}

// A relative folder is added to the current one, while one that starts with "/" replaces it: from
// "a", "b" leads to "a/b" and "/b" to "/b". folder_ changes only after the server has let the
// client in, so a failure leaves the old folder in use.
bool FtpClient::ChangeDirectory(const std::string& folder) {
    if (!connected_) {
        return false;
    }
    if (folder.empty() || HoldsControlCharacter(folder)) {
        return Fail("Cannot change FTP directory!");
    }
    const std::string candidate =
        folder.starts_with('/') || folder_.empty() ? folder : folder_ + "/" + folder;
    Prepare(FolderAddress(candidate));
    curl_easy_setopt(handles_->easy.get(), CURLOPT_NOBODY, 1L);
    std::string failure;
    if (!RunToEnd(failure)) {
        return Fail("Cannot change FTP directory!");
    }
    folder_ = candidate;
    return true;
}

bool FtpClient::MakeDirectory(const std::string& name) {
    if (!connected_) {
        return false;
    }
    if (!IsPlainRemoteName(name)) {
        return Fail("Cannot make FTP directory!");
    }
    const std::string folder = folder_.empty() ? name : folder_ + "/" + name;
    Prepare(FolderAddress(folder));
    curl_easy_setopt(handles_->easy.get(), CURLOPT_NOBODY, 1L);
    // libcurl makes the folders it cannot enter on its way through the address. A folder that
    // exists already therefore counts as success, and missing parents are made too. The current
    // folder stays as it was.
    curl_easy_setopt(handles_->easy.get(), CURLOPT_FTP_CREATE_MISSING_DIRS,
                     static_cast<long>(CURLFTP_CREATE_DIR));
    std::string failure;
    if (!RunToEnd(failure)) {
        return Fail("Cannot make FTP directory!");
    }
    return true;
}

// Fetches the folder's names and compares them exactly, upper and lower case included. A listing
// that fails gives false like a missing name, without setting the error text.
bool FtpClient::EntryExists(const std::string& name) {
    if (!connected_) {
        return false;
    }
    Prepare(FolderAddress(folder_));
    curl_easy_setopt(handles_->easy.get(), CURLOPT_DIRLISTONLY, 1L);
    listing_.clear();
    std::string failure;
    if (!RunToEnd(failure)) {
        return false;
    }
    size_t start = 0;
    while (start < listing_.size()) {
        const size_t end = std::min(listing_.find('\n', start), listing_.size());
        std::string entry = listing_.substr(start, end - start);
        if (entry.ends_with('\r')) {
            entry.pop_back();
        }
        // Some servers list "folder/name"; the name is what follows the last "/".
        if (entry.substr(entry.rfind('/') + 1) == name) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// Fetches the complete listing before it returns the first name; FindNext then needs no network.
// When ok is true, an empty name means there are no more entries.
std::string FtpClient::FindFirst(const std::string& pattern, bool& ok, bool& isFolder) {
    ok = false;
    isFolder = false;
    // The old listing is closed first, so that FindNext cannot walk it after this search has
    // failed.
    entries_.clear();
    nextEntry_ = 0;
    listingOpen_ = false;
    if (!connected_) {
        return {};
    }
    // The library matches the pattern as it stands in the address, so it may hold nothing
    // an address would read differently.
    if (!IsPlainRemoteName(pattern) || pattern.find_first_of(" #%?") != std::string::npos) {
        Fail("Cannot change directory on the FTP site!\nThe pattern is not valid.");
        return {};
    }
    Prepare(FolderAddress(folder_) + pattern);
    CURL* easy = handles_->easy.get();
    // libcurl lists the folder, matches the last part of the address against the names, and calls
    // OnListedEntry for each match.
    curl_easy_setopt(easy, CURLOPT_WILDCARDMATCH, 1L);
    curl_easy_setopt(easy, CURLOPT_CHUNK_BGN_FUNCTION, &FtpClient::OnListedEntry);
    curl_easy_setopt(easy, CURLOPT_CHUNK_END_FUNCTION, &FtpClient::OnListedEntryEnd);
    curl_easy_setopt(easy, CURLOPT_CHUNK_DATA, static_cast<void*>(this));
    listing_.clear();
    std::string failure;
    bool listed = false;
    {
        // Debian 12's libcurl (7.88) loses about 300 bytes per entry that a wildcard
        // listing skips; the leak checker is told to ignore what the library allocates here.
        const ScopedLibraryLeakAllowance allowance;
        listed = RunToEnd(failure);
    }
    // A pattern that matches nothing is an empty listing, not a failure.
    if (!listed && lastResult_ != CURLE_REMOTE_FILE_NOT_FOUND) {
        entries_.clear();
        Fail("Cannot change directory on the FTP site!\n" + failure);
        return {};
    }
    listingOpen_ = true;
    return FindNext(ok, isFolder);
}

// At the end ok stays true and the name is empty; ok is false only when no listing is open.
std::string FtpClient::FindNext(bool& ok, bool& isFolder) {
    ok = listingOpen_;
    isFolder = false;
    if (!listingOpen_ || nextEntry_ >= entries_.size()) {
        return {};
    }
    const ListedEntry& entry = entries_[nextEntry_++];
    isFolder = entry.isFolder;
    return entry.name;
}

void FtpClient::WaitForActivity(std::chrono::milliseconds limit) {
    // A paused transfer waits for the next step, not for the network, so waiting here would only
    // delay it.
    if (handles_->added && !paused_) {
        curl_multi_poll(handles_->multi.get(), nullptr, 0, static_cast<int>(limit.count()), nullptr);
    }
}

// Hands libcurl the next piece of the file. The end is tested before the budget, because returning
// 0 is what tells libcurl that the upload is complete.
size_t FtpClient::ReadUpload(char* destination, size_t length) {
    const int64_t remaining = localSize_ - transferred_;
    if (remaining == 0) {
        return 0;
    }
    if (movedThisStep_ >= kFtpStepBudget) {
        paused_ = true;
        return CURL_READFUNC_PAUSE;
    }
    // With 60 KB moved in this step and a 16 KB buffer, 4 KB are read. The limit by the remaining
    // size keeps a file that has grown at the size announced.
    const size_t wanted = std::min({length, kFtpStepBudget - movedThisStep_,
                                    static_cast<size_t>(remaining)});
    const size_t count = std::fread(destination, 1, wanted, localFile_.get());
    if (count == 0) {
        // The file shrank or could not be read: sending less than its size is no success.
        localFileEndedEarly_ = true;
        return CURL_READFUNC_ABORT;
    }
    transferred_ += static_cast<int64_t>(count);
    movedThisStep_ += count;
    return count;
}

size_t FtpClient::WriteDownload(const char* data, size_t length) {
    if (movedThisStep_ >= kFtpStepBudget) {
        // libcurl keeps a refused piece and delivers it again after the pause, so nothing is
        // counted here. A piece accepted just below the budget is written whole, so a step may go
        // somewhat over it.
        paused_ = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    if (!download_->Write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data), length))) {
        // A count other than the one offered makes libcurl end the transfer with a write error.
        return 0;
    }
    transferred_ += static_cast<int64_t>(length);
    movedThisStep_ += length;
    return length;
}

// libcurl takes plain functions, so the client travels as the context pointer set in UploadFile or
// Prepare.
size_t FtpClient::OnUploadData(char* destination, size_t size, size_t count, void* context) {
    return static_cast<FtpClient*>(context)->ReadUpload(destination, size * count);
}

size_t FtpClient::OnDownloadData(char* data, size_t size, size_t count, void* context) {
    return static_cast<FtpClient*>(context)->WriteDownload(data, size * count);
}

size_t FtpClient::OnListData(char* data, size_t size, size_t count, void* context) {
    auto* client = static_cast<FtpClient*>(context);
    const size_t length = size * count;
    if (client->listing_.size() + length > kMaxListingBytes) {
        // Taking less than offered fails the transfer, so a listing that is too long is refused,
        // not cut short.
        return 0;
    }
    client->listing_.append(data, length);
    return length;
}

long FtpClient::OnListedEntry(const void* info, void* context, int) {
    auto* client = static_cast<FtpClient*>(context);
    const auto* entry = static_cast<const curl_fileinfo*>(info);
    const std::string name = entry->filename != nullptr ? entry->filename : "";
    // In a wildcard search listing_ only adds up the length of the names; the results go to
    // entries_.
    client->listing_ += name;
    if (client->listing_.size() > kMaxListingBytes) {
        return CURL_CHUNK_BGN_FUNC_FAIL;
    }
    if (!name.empty() && name != "." && name != "..") {
        client->entries_.push_back({name, entry->filetype == CURLFILETYPE_DIRECTORY});
    }
    // Skipping makes libcurl go on to the next match without downloading this one.
    return CURL_CHUNK_BGN_FUNC_SKIP;
}

long FtpClient::OnListedEntryEnd(void*) { return CURL_CHUNK_END_FUNC_OK; }

// Called by libcurl during a transfer, also when no data moves, which is how a stall can be
// noticed. A value other than 0 stops the transfer, and StepTransfer then finds the reason.
int FtpClient::OnProgress(void* context, int64_t downloadTotal, int64_t downloaded,
                          int64_t uploadTotal, int64_t uploaded) {
    auto* client = static_cast<FtpClient*>(context);
    if (client->abortRequested_) {
        return 1;
    }
    const bool late = client->handles_->deadline->Passed(TransferDeadline::Clock::now(),
                                                         downloadTotal, uploadTotal);
    // The two counts are added so that one watch serves uploads and downloads alike.
    const bool stalled = client->handles_->stallWatch->Stalled(downloaded + uploaded);
    return late || stalled ? 1 : 0;
}

}  // namespace tarveny
