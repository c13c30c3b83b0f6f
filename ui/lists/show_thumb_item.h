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

// A saved show: its title, thumbnail and the figures of its header, read through a
// temporary document. A file that is not a show is failed: "Unrecognized show" with the
// placeholder, unchanged until SetPath.
class CShowThumbItem : public CThumbItem {
public:
    CShowThumbItem(std::string path, int32_t width, int32_t height);

    bool Load() override;
    // The title.
    std::string GetCaption() const override;
    // A new file: read again.
    void SetPath(std::string path);

    ShowFileDate GetFileDate() const;
    // "day/month/year".
    std::string FormatFileDate() const;
    // 0 until the header has been read.
    int32_t GetSecondsPerPhoto() const;
    int32_t GetPhotoCount() const;
    int32_t GetMusicSeconds() const;
    // The show lists draw their fixed show picture for this item.
    bool UsesDefaultPicture() const { return defaultPicture_; }
    void SetDefaultPictureFlag(bool on) { defaultPicture_ = on; }

private:
    bool ReadShowHeader(const std::string& path, Picture& picture);
    void ReadFileDate();

    int32_t secondsPerPhoto_ = 0;
    std::string title_;
    bool defaultPicture_ = false;
    int32_t musicSeconds_ = 60;
    ShowFileDate fileDate_;
    int32_t photoCount_ = 0;
};

}  // namespace tarveny
