/*
 * Works out disc figures and names as plain functions without shared state: sizes go in as
 * kilobytes, come out as a percentage, and that goes into the usage text.
 */
#include "output/cd/disc_space.h"

#include <algorithm>
#include <cstdio>

#include "core/text/file_names.h"
#include "core/text/utf8.h"
#include "output/video/avi_settings.h"

namespace tarveny {
namespace {

constexpr int64_t kDvdKilobytes = 4500000;
constexpr int64_t kCdKilobytes = 550000;
constexpr size_t kVideoNameCharacters = 8;

}  // namespace

int64_t DataShowKilobytes(uint64_t fileBytes) {
    // The added 1 covers the part the division drops: 1,999 bytes count as 2, and an empty file as
    // 1.
    return static_cast<int64_t>(fileBytes / 1000) + 1;
}

int64_t DiscCapacityKilobytes(int32_t videoType) {
    return videoType == AviSettings::kDvd ? kDvdKilobytes : kCdKilobytes;
}

int32_t DiscUsagePercent(int64_t usedKilobytes, int64_t capacityKilobytes) {
    if (capacityKilobytes <= 0) {
        return 1;
    }
    // Multiplying first keeps the fraction: 275,000 of 550,000 gives 50, while dividing first
    // would give 0.
    return static_cast<int32_t>(std::max<int64_t>(1, usedKilobytes * 100 / capacityKilobytes));
}

std::string DiscUsageText(int32_t videoType, int32_t percent) {
    const char* medium = videoType == AviSettings::kDvd   ? "DVD"
                         : videoType == AviSettings::kAvi ? "movie"
                                                          : "CD";
    return std::string("Current ") + medium + " space used : " + std::to_string(percent) + "%";
}

std::string VideoNameOfDiscTitle(const std::string& title) {
    const std::vector<std::string_view> characters = SplitUtf8Characters(title);
    std::string start;
    // Counting characters, not bytes, keeps a multi-byte letter whole.
    for (size_t i = 0; i < std::min(characters.size(), kVideoNameCharacters); ++i) {
        start += characters[i];
    }
    return MakeValidFileName(start, BlankRule::Replace);
}

std::string DataDiscShowName(int32_t index) {
    char name[32];
    // Four digits are the least, so 12345 is written in full.
    std::snprintf(name, sizeof name, "alb_%04d.eam", index);
    return name;
}

}  // namespace tarveny
