/*
 * Loads a show's title, figures and thumbnail from its file header, and keeps the results so that
 * a show listed again need not be read again. MakeLoadJob copies any kept result into a job; the
 * job compares file stamps and reads the header only when they differ. TakeLoadResult then stores
 * the outcome for later items and passes it to the base class. The file date is separate: it is
 * read directly when the path is set.
 */
#include "ui/lists/show_thumb_item.h"

#include <QFileInfo>

#include <algorithm>
#include <ctime>
#include <optional>
#include <unordered_map>

#include "core/files/file_operations.h"
#include "show/document/quintaloe_doc.h"

namespace tarveny {
namespace {

constexpr int32_t kShortestManualSeconds = 5;
constexpr int32_t kDefaultMusicSeconds = 60;
// Seconds from 1601 to 1970, in which Windows file times and Unix times count.
constexpr int64_t kFileTimeToUnixSeconds = 11644473600;
// Headers kept for the process; more than a user keeps shows.
constexpr size_t kKeptShowHeaders = 2000;

// Atomic because load jobs may run outside the interface thread; it counts real reads, not results
// reused from the kept headers.
std::atomic<uint64_t> showHeaderReads = 0;

// What identifies one state of a show file.
struct ShowFileStamp {
    // A missing file keeps these values, and since no real file has a negative size, its stamp
    // never equals that of an existing one.
    int64_t modified = -1;
    int64_t size = -1;
    double pixelRatio = 1.0;
    bool operator==(const ShowFileStamp&) const = default;
};

ShowFileStamp StampOf(const std::string& path, double pixelRatio) {
    const QFileInfo file(QString::fromStdString(path));
    if (!file.isFile()) {
        return {};
    }
    return {file.lastModified().toMSecsSinceEpoch(), file.size(), pixelRatio};
}

// A header as read, with the stamp of the file it was read from.
struct ShowHeaderRead {
    ShowHeaderFigures figures;
    ShowFileStamp stamp;
};

// The results of header reads by path (their details a ShowHeaderRead); used on the
// interface thread only.
std::unordered_map<std::string, ThumbResult>& KeptShowHeaders() {
    static std::unordered_map<std::string, ThumbResult> kept;
    return kept;
}

ThumbResult ReadShowHeader(const std::string& path, ShowFileStamp stamp) {
    ++showHeaderReads;
    ThumbResult result;
    ShowHeaderRead read;
    read.stamp = stamp;
    QuintaloeDoc show;
    if (!show.ReadHeader(path)) {
        read.figures.title = "Unrecognized show";
        // A failed read gets a stamp too, so it is kept like a good one and not repeated while the
        // file is unchanged.
        result.failed = true;
        result.details = read;
        return result;
    }
    ShowHeaderFigures& figures = read.figures;
    figures.title = show.GetTitle();
    figures.photoCount = show.GetHeaderPhotoCount();
    figures.secondsPerPhoto = show.GetSecondsPerPhoto();
    if (!show.GetAutoAdvance()) {
        // A show advanced by hand counts at least 5 seconds a photo: 3 becomes 5, 8 stays 8.
        figures.secondsPerPhoto = std::max(figures.secondsPerPhoto, kShortestManualSeconds);
    }
    const int32_t samples = show.GetMusicSampleCount();
    const int32_t rate = show.GetMusicSampleRate();
    // A damaged show may give no sample rate: its music counts as a minute.
    figures.musicSeconds =
        show.GetMusicSource() != 0 && samples > 0 && rate > 0 ? samples / rate : kDefaultMusicSeconds;
    result.image = ImageOfThumbPicture(show.GetThumbnail());
    result.details = read;
    return result;
}

}  // namespace

ShowFileDate ShowFileDateOf(uint64_t fileTime) {
    if (fileTime == 0) {
        return {};
    }
    // File times count units of 100 nanoseconds, so dividing by 10,000,000 gives seconds:
    // 116444736000000000 becomes 0, the start of 1970 in UTC, which is then put into local time.
    const auto seconds = static_cast<std::time_t>(static_cast<int64_t>(fileTime / 10000000) - kFileTimeToUnixSeconds);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return {};
    }
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::string FormatShowDate(const ShowFileDate& date) {
    return std::to_string(date.day) + "/" + std::to_string(date.month) + "/" + std::to_string(date.year);
}

CShowThumbItem::CShowThumbItem(std::string path, int32_t width, int32_t height)
    : CThumbItem(std::move(path), width, height) {
    ReadFileDate();
}

void CShowThumbItem::ReadFileDate() {
    fileDate_ = ShowFileDateOf(GetFileCreationTime(GetPath()));
}

void CShowThumbItem::SetPath(std::string path) {
    CThumbItem::SetPath(std::move(path));
    // The old show's figures and picture must not stand under the new path while its header is
    // loading.
    figures_ = {};
    ClearPicture();
    ReadFileDate();
}

ThumbJob CShowThumbItem::MakeLoadJob(double devicePixelRatio) {
    if (IsFailed()) {
        return {};
    }
    std::optional<ThumbResult> kept;
    // Looked up here and copied into the job, so that the job itself never touches the map, which
    // belongs to the interface thread.
    if (const auto found = KeptShowHeaders().find(GetPath()); found != KeptShowHeaders().end()) {
        kept = found->second;
    }
    return [path = GetPath(), kept = std::move(kept), devicePixelRatio](const std::atomic<bool>&) {
        const ShowFileStamp stamp = StampOf(path, devicePixelRatio);
        if (kept && std::any_cast<const ShowHeaderRead&>(kept->details).stamp == stamp) {
            return *kept;
        }
        return ReadShowHeader(path, stamp);
    };
}

void CShowThumbItem::TakeLoadResult(ThumbResult result) {
    if (const auto* read = std::any_cast<ShowHeaderRead>(&result.details)) {
        figures_ = read->figures;
        auto& kept = KeptShowHeaders();
        // The whole map is dropped at the limit; shows loaded afterwards are simply read again.
        if (kept.size() >= kKeptShowHeaders) {
            kept.clear();
        }
        // Copied before the result is moved to the base class below.
        kept[GetPath()] = result;
    }
    CThumbItem::TakeLoadResult(std::move(result));
}

uint64_t CShowThumbItem::HeaderReads() {
    return showHeaderReads;
}

}  // namespace tarveny
