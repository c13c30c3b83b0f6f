#include "ui/lists/show_thumb_item.h"

#include <algorithm>
#include <ctime>

#include "core/files/file_operations.h"
#include "show/document/quintaloe_doc.h"

namespace tarveny {
namespace {

constexpr int32_t kShortestManualSeconds = 5;
constexpr int32_t kDefaultMusicSeconds = 60;
// Seconds from 1601 to 1970, in which Windows file times and Unix times count.
constexpr int64_t kFileTimeToUnixSeconds = 11644473600;

}  // namespace

ShowFileDate ShowFileDateOf(uint64_t fileTime) {
    if (fileTime == 0) {
        return {};
    }
    const auto seconds = static_cast<std::time_t>(static_cast<int64_t>(fileTime / 10000000) - kFileTimeToUnixSeconds);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return {};
    }
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

CShowThumbItem::CShowThumbItem(std::string path, int32_t width, int32_t height)
    : CThumbItem(std::move(path), width, height) {
    ReadFileDate();
}

void CShowThumbItem::ReadFileDate() {
    const ShowFileDate date = ShowFileDateOf(GetFileCreationTime(GetPath()));
    std::lock_guard lock(Mutex());
    fileDate_ = date;
}

void CShowThumbItem::SetPath(std::string path) {
    SetPathLocked(std::move(path));
    ClearPicture();
    ReadFileDate();
}

bool CShowThumbItem::ReadShowHeader(const std::string& path, Picture& picture) {
    QuintaloeDoc show;
    if (!show.ReadHeader(path)) {
        title_ = "Unrecognized show";
        MakeFailedPicture(picture);
        return false;
    }
    title_ = show.GetTitle();
    photoCount_ = show.GetHeaderPhotoCount();
    picture.CopyFrom(show.GetThumbnail(), FrameCopy::CurrentOnly);
    secondsPerPhoto_ = show.GetSecondsPerPhoto();
    if (!show.GetAutoAdvance()) {
        secondsPerPhoto_ = std::max(secondsPerPhoto_, kShortestManualSeconds);
    }
    const int32_t samples = show.GetMusicSampleCount();
    const int32_t rate = show.GetMusicSampleRate();
    // A damaged show may give no sample rate: its music counts as a minute.
    musicSeconds_ = show.GetMusicSource() != 0 && samples > 0 && rate > 0 ? samples / rate : kDefaultMusicSeconds;
    return true;
}

bool CShowThumbItem::Load() {
    std::lock_guard lock(Mutex());
    if (IsFailed()) {
        return true;
    }
    Picture picture;
    const bool read = ReadShowHeader(GetPath(), picture);
    Publish(picture, !read);
    return read;
}

std::string CShowThumbItem::GetCaption() const {
    std::lock_guard lock(Mutex());
    return title_;
}

ShowFileDate CShowThumbItem::GetFileDate() const {
    std::lock_guard lock(Mutex());
    return fileDate_;
}

std::string FormatShowDate(const ShowFileDate& date) {
    return std::to_string(date.day) + "/" + std::to_string(date.month) + "/" + std::to_string(date.year);
}

std::string CShowThumbItem::FormatFileDate() const {
    return FormatShowDate(GetFileDate());
}

int32_t CShowThumbItem::GetSecondsPerPhoto() const {
    std::lock_guard lock(Mutex());
    return secondsPerPhoto_;
}

int32_t CShowThumbItem::GetPhotoCount() const {
    std::lock_guard lock(Mutex());
    return photoCount_;
}

int32_t CShowThumbItem::GetMusicSeconds() const {
    std::lock_guard lock(Mutex());
    return musicSeconds_;
}

}  // namespace tarveny
