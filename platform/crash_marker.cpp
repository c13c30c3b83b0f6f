/*
 * Finds, reads and deletes one small text file in the cache folder.
 */
#include "platform/crash_marker.h"

#include <filesystem>
#include <fstream>

#include "platform/folders.h"

namespace tarveny {

std::string CrashMarkerPath() {
    return CacheBaseFolder() + "/crash-report-pending.txt";
}

std::optional<CrashMarker> ReadCrashMarker() {
    std::ifstream file(CrashMarkerPath(), std::ios::binary);
    CrashMarker marker;
    // Both lines must be readable, but only the path has to be non-empty: a blank second line
    // still gives a marker, with an empty location.
    if (!file || !std::getline(file, marker.logPath) || !std::getline(file, marker.location) ||
        marker.logPath.empty()) {
        return std::nullopt;
    }
    return marker;
}

bool RemoveCrashMarker() {
    std::error_code error;
    std::filesystem::remove(CrashMarkerPath(), error);
    return !std::filesystem::exists(CrashMarkerPath(), error);
}

}  // namespace tarveny
