/*
 * Drives the xorriso program to list CD drives, inspect a disc, and erase or write it. Short
 * questions go through RunXorrisoQuery, which blocks until xorriso ends, and their answers are
 * picked out of its text with regular expressions. Erasing and writing go through Start, which
 * hands the command to process_; output and end come back later through OnOutput and OnFinished,
 * which turn them into CdWriterEvents calls. A device must be selected before the disc can be
 * queried or a job started, and job_ allows one job at a time.
 */
#include "platform/cd/xorriso_cd_writer.h"

#include <QRegularExpression>

#include <chrono>
#include <csignal>

namespace tarveny {
namespace {

constexpr std::chrono::milliseconds kXorrisoQueryTime{60000};
constexpr int64_t kXorrisoSectorBytes = 2048;

ProcessRequest XorrisoRequest(std::vector<std::string> arguments) {
    ProcessRequest request;
    request.program = "xorriso";
    request.arguments = std::move(arguments);
    // Both output streams arrive as one text, so the parsers need not know which one a line was
    // written to.
    request.output = ProcessOutput::CaptureMerged;
    request.timeLimit = kXorrisoQueryTime;
    return request;
}

// What xorriso wrote, when it ended within the query time.
std::optional<std::string> RunXorrisoQuery(std::vector<std::string> arguments) {
    ProcessResult result = RunProcess(XorrisoRequest(std::move(arguments)));
    // The exit code is not looked at: whatever xorriso printed is returned, and the callers search
    // it for what they need.
    if (!result.started || result.timedOut) {
        return std::nullopt;
    }
    return std::move(result.standardOutput);
}

// The text after "<name> : " on the line that begins with the name.
std::string XorrisoField(const std::string& output, const QString& name) {
    // The name is escaped so that it is matched literally; the multiline option lets ^ and $ match
    // at each line.
    const QRegularExpression line(QStringLiteral("^%1\\s*:\\s*(.*)$").arg(QRegularExpression::escape(name)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromStdString(output));
    return match.hasMatch() ? match.captured(1).trimmed().toStdString() : std::string();
}

std::vector<CdDrive> ExtraCdDrives() {
    std::vector<CdDrive> drives;
    const QString extra = qEnvironmentVariable("TARVENY_CD_EXTRA_DRIVES");
    for (const QString& address : extra.split(';', Qt::SkipEmptyParts)) {
        // The model is the part after the first colon: "stdio:/tmp/a.iso" gives "/tmp/a.iso".
        // Without a colon, indexOf gives -1 and the whole address is taken.
        drives.push_back({address.toStdString(), "stdio", address.mid(address.indexOf(':') + 1).toStdString(), true});
    }
    return drives;
}

}  // namespace

std::string IsoVolumeTitle(const std::string& title) {
    constexpr size_t kMaxVolumeBytes = 32;
    if (title.size() <= kMaxVolumeBytes) {
        return title;
    }
    // Index 32 is the first byte to be cut off, and it exists because the title is longer than 32
    // bytes. With 31 ASCII letters and then a two-byte character, byte 32 is a continuation byte,
    // so the end moves back to 31 and the character is dropped whole.
    size_t end = kMaxVolumeBytes;
    // Back to the start of the character the limit falls in (continuation bytes are 10xxxxxx).
    while (end > 0 && (static_cast<unsigned char>(title[end]) & 0xC0) == 0x80) {
        --end;
    }
    return title.substr(0, end);
}

std::vector<CdDrive> ParseXorrisoDevices(const std::string& output) {
    // Matches lines such as: 0 -dev '/dev/sr0' rwrw-- : 'VEND' 'Model'. The groups are the
    // address, access flags, vendor and model; other lines are skipped.
    static const QRegularExpression device(
        QStringLiteral("^\\s*\\d+\\s+-dev\\s+'([^']*)'\\s+(\\S+)\\s*:\\s*'([^']*)'\\s*'([^']*)'"),
        QRegularExpression::MultilineOption);
    std::vector<CdDrive> drives;
    auto matches = device.globalMatch(QString::fromStdString(output));
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // The access flags: "rw" where this user may read and write the drive.
        const bool writable = match.captured(2).startsWith(QStringLiteral("rw"));
        drives.push_back({match.captured(1).toStdString(), match.captured(3).trimmed().toStdString(),
                          match.captured(4).trimmed().toStdString(), writable});
    }
    return drives;
}

std::vector<CdDrive> ListCdDrives() {
    std::vector<CdDrive> drives;
    if (const std::optional<std::string> output = RunXorrisoQuery({"-devices"})) {
        drives = ParseXorrisoDevices(*output);
    }
    // The extra drives are added even when the xorriso query fails.
    for (CdDrive& drive : ExtraCdDrives()) {
        drives.push_back(std::move(drive));
    }
    return drives;
}

std::string DescribeCdDrive(const CdDrive& drive) {
    return drive.vendor + ": " + drive.model + " (" + drive.address + ")";
}

std::string FirstCdWriterDevice() {
    // Lists the drives afresh on each call, so it can block for as long as a query may take.
    for (const CdDrive& drive : ListCdDrives()) {
        if (drive.writer && drive.address.starts_with("/dev/")) {
            return drive.address;
        }
    }
    return {};
}

XorrisoCdWriter::XorrisoCdWriter() = default;

// The process_ member kills a running xorriso and waits for it, calling nothing back.
XorrisoCdWriter::~XorrisoCdWriter() = default;

int32_t XorrisoCdWriter::DeviceCount() {
    // The drives are listed once and then kept, so a device index stays valid for the life of the
    // writer. The first call waits for xorriso.
    if (!listed_) {
        drives_ = ListCdDrives();
        listed_ = true;
    }
    return static_cast<int32_t>(drives_.size());
}

bool XorrisoCdWriter::IsWriter(int32_t device) {
    // DeviceCount fills drives_ before it is indexed, so this works as the first call too.
    return device >= 0 && device < DeviceCount() && drives_[static_cast<size_t>(device)].writer;
}

std::string XorrisoCdWriter::Describe(int32_t device) {
    if (device < 0 || device >= DeviceCount()) {
        return {};
    }
    return DescribeCdDrive(drives_[static_cast<size_t>(device)]);
}

bool XorrisoCdWriter::SelectDevice(int32_t device) {
    // A refused device leaves the earlier selection in place.
    if (!IsWriter(device)) {
        return false;
    }
    selected_ = device;
    return true;
}

bool XorrisoCdWriter::SelectImageFile(const std::string& path) {
    // Lists the drives first: a later first listing would replace drives_ and lose the image added
    // here.
    DeviceCount();
    drives_.push_back({"stdio:" + path, "stdio", path, true});
    return SelectDevice(static_cast<int32_t>(drives_.size()) - 1);
}

std::optional<std::string> XorrisoCdWriter::Query(const std::vector<std::string>& arguments) {
    if (selected_ < 0) {
        return std::nullopt;
    }
    // The device comes first, because xorriso carries out its arguments in order.
    std::vector<std::string> list{"-outdev", drives_[static_cast<size_t>(selected_)].address};
    list.insert(list.end(), arguments.begin(), arguments.end());
    return RunXorrisoQuery(std::move(list));
}

std::string XorrisoCdWriter::MediaStatus() {
    // Each call runs xorriso again, so the status is current but costs a wait. No selection or no
    // answer gives an empty status.
    const std::optional<std::string> output = Query({"-toc"});
    return output ? XorrisoField(*output, QStringLiteral("Media status")) : std::string();
}

CdDiscState XorrisoCdWriter::GetDiscState() {
    const std::string status = MediaStatus();
    if (status.find("is blank") != std::string::npos) {
        return CdDiscState::Empty;
    }
    if (status.find("is written") != std::string::npos) {
        return CdDiscState::NotEmpty;
    }
    if (status.find("is not present") != std::string::npos) {
        return CdDiscState::NoDisc;
    }
    // Also reached with an empty status, such as when nothing is selected or the query timed out.
    return CdDiscState::Unusable;
}

bool XorrisoCdWriter::IsDiscClosed() {
    const std::string status = MediaStatus();
    return status.find("is closed") != std::string::npos ||
           status.find("is unsuitable") != std::string::npos;
}

// Only ejecting reaches xorriso; a request to load does nothing.
void XorrisoCdWriter::LoadDisc(bool load) {
    // Files stand for discs in a drive that never opens.
    if (load || selected_ < 0 || drives_[static_cast<size_t>(selected_)].address.rfind("stdio:", 0) == 0) {
        return;
    }
    Query({"-eject", "all"});
}

int64_t XorrisoCdWriter::FreeBytes() {
    const std::optional<std::string> output = Query({"-tell_media_space"});
    const std::string space = output ? XorrisoField(*output, QStringLiteral("Media space")) : std::string();
    bool valid = false;
    // The size is given in sectors with an "s" suffix: "1000s" becomes 1000 and gives 2048000
    // bytes. Text that is not a number gives 0.
    const int64_t sectors = QString::fromStdString(space).remove('s').toLongLong(&valid);
    return valid ? sectors * kXorrisoSectorBytes : 0;
}

void XorrisoCdWriter::ClearLayout() {
    folder_.clear();
}

bool XorrisoCdWriter::AddFolder(const std::string& folder) {
    // Holds one folder: a second call replaces the first.
    folder_ = folder;
    return !folder_.empty();
}

void XorrisoCdWriter::SetVolumeTitle(const std::string& title) {
    title_ = IsoVolumeTitle(title);
}

bool XorrisoCdWriter::StartErase() {
    if (selected_ < 0) {
        return false;
    }
    return Start(Job::Erase, {"-outdev", drives_[static_cast<size_t>(selected_)].address, "-blank", "as_needed"});
}

bool XorrisoCdWriter::StartWrite() {
    if (folder_.empty() || selected_ < 0) {
        return false;
    }
    // Asks xorriso about the disc, so this blocks before the background write begins.
    const bool appending = GetDiscState() == CdDiscState::NotEmpty;
    const std::string& address = drives_[static_cast<size_t>(selected_)].address;
    // Appending loads the disc's tree: it is emptied so that the new one is the folder alone.
    std::vector<std::string> arguments{appending ? "-dev" : "-outdev", address, "-volid", title_,
                                       "-joliet", "on", "-rockridge", "on"};
    if (appending) {
        arguments.insert(arguments.end(), {"-rm_r", "/*", "--"});
    }
    arguments.insert(arguments.end(), {"-map", folder_, "/", "-commit"});
    return Start(Job::Write, arguments);
}

bool XorrisoCdWriter::Start(Job job, const std::vector<std::string>& arguments) {
    if (selected_ < 0 || IsRunning()) {
        return false;
    }
    // Cleared for each job, so that an earlier abort or a leftover partial line does not affect
    // this one.
    aborted_ = false;
    pendingOutput_.clear();
    // Set before the start and taken back on failure, since IsRunning goes by job_ and not by the
    // process.
    job_ = job;
    if (!process_.Start(
            XorrisoRequest(arguments), [this](std::string_view text) { OnOutput(text); },
            [this](const ProcessResult& result) { OnFinished(result); })) {
        job_ = Job::None;
        return false;
    }
    return true;
}

bool XorrisoCdWriter::IsRunning() const {
    return job_ != Job::None;
}

void XorrisoCdWriter::OnOutput(std::string_view text) {
    static const QRegularExpression written(QStringLiteral("UPDATE\\s*:.*?(\\d+)\\s+of\\s+(\\d+)\\s+MB written"));
    pendingOutput_ += text;
    size_t end = 0;
    // Text arrives in arbitrary pieces: whole lines are consumed and an unfinished one waits in
    // pendingOutput_ for the rest. A line with "UPDATE : 12 of 650 MB written" reports 12 of 650.
    while ((end = pendingOutput_.find('\n')) != std::string::npos) {
        const QString line = QString::fromStdString(pendingOutput_.substr(0, end));
        pendingOutput_.erase(0, end + 1);
        const QRegularExpressionMatch match = written.match(line);
        if (match.hasMatch() && job_ == Job::Write && Events() != nullptr && match.captured(2).toLongLong() > 0) {
            Events()->OnWriteProgress(match.captured(1).toLongLong(), match.captured(2).toLongLong());
        }
    }
}

void XorrisoCdWriter::OnFinished(const ProcessResult& result) {
    const Job job = job_;
    // Cleared before any event, so that a handler can start the next job from inside its call.
    job_ = Job::None;
    CdWriterEvents* events = Events();
    if (events == nullptr) {
        return;
    }
    // An erase reports its end whatever the exit code, and also after an abort.
    if (job == Job::Erase) {
        events->OnEraseDone();
    } else if (aborted_) {
        events->OnWriteCancelled();
    } else if (result.exitedNormally && result.exitCode == 0) {
        // Brings the progress to its full value, even if the last UPDATE line stopped short of the
        // total.
        events->OnWriteProgress(1, 1);
        events->OnDone();
    } else {
        events->OnWriteError("xorriso ended with code " + std::to_string(result.exitCode));
    }
}

void XorrisoCdWriter::Abort() {
    if (IsRunning() && process_.IsRunning()) {
        // Only marks the job; the cancelled event follows from OnFinished once xorriso has ended.
        aborted_ = true;
        process_.Signal(SIGINT);
    }
}

}  // namespace tarveny
