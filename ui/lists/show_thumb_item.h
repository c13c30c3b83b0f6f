#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include "ui/lists/thumb_item.h"

namespace tarveny {

// A file date in local time, as the show lists sort and show it.
struct ShowFileDate {
    int32_t year = 1601;
    int32_t month = 1;
    int32_t day = 1;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;

    auto operator<=>(const ShowFileDate&) const = default;
};

// The local date of a Windows file time (100-nanosecond steps since 1601); 1 January 1601
// for 0.
ShowFileDate ShowFileDateOf(uint64_t fileTime);
// "day/month/year".
std::string FormatShowDate(const ShowFileDate& date);

// What a show's header tells the lists beside its thumbnail.
struct ShowHeaderFigures {
    std::string title;
    int32_t photoCount = 0;
    int32_t secondsPerPhoto = 0;
    int32_t musicSeconds = 60;
};

// A saved show: its title, thumbnail and the figures of its header, read through a
// temporary document. A file that is not a show is failed: "Unrecognized show" with the
// placeholder, unchanged until SetPath. Headers read once are kept for the process while
// their file stays the same, so a list filled again does not read its shows again.
class CShowThumbItem : public CThumbItem {
public:
    CShowThumbItem(std::string path, int32_t width, int32_t height);

    ThumbJob MakeLoadJob(double devicePixelRatio) override;
    void TakeLoadResult(ThumbResult result) override;
    // The title.
    std::string GetCaption() const override { return figures_.title; }
    // A new file: read again.
    void SetPath(std::string path);

    ShowFileDate GetFileDate() const { return fileDate_; }
    // 0 until the header has been read.
    int32_t GetSecondsPerPhoto() const { return figures_.secondsPerPhoto; }
    int32_t GetPhotoCount() const { return figures_.photoCount; }
    int32_t GetMusicSeconds() const { return figures_.musicSeconds; }
    // The show lists draw their fixed show picture for this item.
    bool UsesDefaultPicture() const { return defaultPicture_; }
    void SetDefaultPictureFlag(bool on) { defaultPicture_ = on; }

    // Show headers read from their files in this process (for tests).
    static uint64_t HeaderReads();

private:
    void ReadFileDate();

    ShowHeaderFigures figures_;
    bool defaultPicture_ = false;
    ShowFileDate fileDate_;
};

}  // namespace tarveny
