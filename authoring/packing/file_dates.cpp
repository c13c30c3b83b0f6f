/*
 * Converts between calendar time and Windows file times, and uses that to pick the newest files of
 * a list with their dates as text. Times come through a FileTimeSource, so the picking and the
 * formatting do not depend on the disc. A time of 0 stands for an unreadable one: it gives an
 * empty text and is never picked.
 */
#include "authoring/packing/file_dates.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <string_view>

#include "core/files/file_operations.h"

namespace tarveny {
namespace {

constexpr uint64_t kFileTimeUnitsPerSecond = 10'000'000;
// Seconds from 1601-01-01 to 1970-01-01.
constexpr int64_t kFileTimeEpochOffsetSeconds = 11'644'473'600;

constexpr std::array<std::string_view, 12> kMonthNames{"January", "February", "March",     "April",
                                                       "May",     "June",     "July",      "August",
                                                       "September", "October", "November", "December"};

// The Unix epoch, 0 seconds, becomes 11,644,473,600 seconds and so 116,444,736,000,000,000 units.
// The time must not lie before 1601, or the cast to unsigned would wrap.
uint64_t FileTimeOf(std::chrono::sys_seconds time) {
    const int64_t seconds = time.time_since_epoch().count() + kFileTimeEpochOffsetSeconds;
    return static_cast<uint64_t>(seconds) * kFileTimeUnitsPerSecond;
}

// Nothing older counts as new: the reference the newest files are measured against.
const uint64_t kOldestNewFileTime =
    FileTimeOf(std::chrono::sys_days{std::chrono::year{1980} / std::chrono::March / 1} + std::chrono::hours{1} +
               std::chrono::minutes{1} + std::chrono::seconds{1});

}  // namespace

FileTimeSource DiskFileTimes() { return [](const std::string& path) { return GetFileCreationTime(path); }; }

std::string FileTimeDateText(uint64_t fileTime) {
    if (fileTime == 0) {
        return {};
    }
    const int64_t seconds = static_cast<int64_t>(fileTime / kFileTimeUnitsPerSecond) - kFileTimeEpochOffsetSeconds;
    // Flooring, unlike truncation, keeps times before 1970 on their own day: -1 second gives 31
    // December 1969.
    const std::chrono::year_month_day date{
        std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds{std::chrono::seconds{seconds}})};
    std::array<char, 8> day{};
    std::snprintf(day.data(), day.size(), "%02u", static_cast<unsigned>(date.day()));
    return std::string(day.data()) + " " + std::string(kMonthNames[static_cast<unsigned>(date.month()) - 1]) + " " +
           std::to_string(static_cast<int>(date.year()));
}

std::string FileCreationDateText(const std::string& path, const FileTimeSource& fileTime) {
    return FileTimeDateText(fileTime(path));
}

void PickNewestFiles(std::vector<std::string> files, std::vector<std::string>& paths, int n,
                     std::vector<std::string>& dates, const FileTimeSource& fileTime) {
    std::vector<uint64_t> times;
    times.reserve(files.size());
    for (const std::string& file : files) {
        times.push_back(fileTime(file));
    }
    std::vector<bool> picked(files.size(), false);
    // Each round scans for the newest file not yet picked. The strict comparison leaves ties to
    // the earlier index: acceptable times 5, 9, 9 are picked as indexes 1, 2, 0. A zero or
    // negative n picks nothing.
    for (int round = 0; round < n; ++round) {
        uint64_t reference = kOldestNewFileTime;
        std::size_t candidate = files.size();
        for (std::size_t index = 0; index < files.size(); ++index) {
            if (!picked[index] && times[index] > reference) {
                reference = times[index];
                candidate = index;
            }
        }
        // No candidate means that later rounds would find none either.
        if (candidate == files.size()) {
            return;
        }
        picked[candidate] = true;
        dates.push_back(FileTimeDateText(times[candidate]));
        // The moved-from name is not read again, because its picked flag is set.
        paths.push_back(std::move(files[candidate]));
    }
}

}  // namespace tarveny
