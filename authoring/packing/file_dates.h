#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tarveny {

// The creation time of a file as a Windows file time (100-nanosecond units since
// 1601-01-01 UTC), 0 when it cannot be read. GetFileCreationTime by default; tests pass a
// table.
using FileTimeSource = std::function<uint64_t(const std::string& path)>;
FileTimeSource DiskFileTimes();

// A file time as "%d %B %Y" in UTC with English month names, whatever the locale
// ("05 March 2004"); empty for 0.
std::string FileTimeDateText(uint64_t fileTime);

// The date text of the file's creation time.
std::string FileCreationDateText(const std::string& path, const FileTimeSource& fileTime = DiskFileTimes());

// Appends to `paths` up to n of the files, newest first, and their date texts to
// `dates`. Only files created after 1 March 1980 01:01:01 count; of equally new files
// the first in the list comes first.
void PickNewestFiles(std::vector<std::string> files, std::vector<std::string>& paths, int n,
                     std::vector<std::string>& dates, const FileTimeSource& fileTime = DiskFileTimes());

}  // namespace tarveny
