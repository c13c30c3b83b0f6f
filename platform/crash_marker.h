#pragma once

#include <optional>
#include <string>

namespace tarveny {

// The marker a crash leaves in the cache folder: the log's path and the error location,
// one a line, so that the error report can be shown at the next start when the reporter
// could not be started at the crash.
struct CrashMarker {
    std::string logPath;
    std::string location;
};

// CacheBaseFolder() + "/crash-report-pending.txt".
std::string CrashMarkerPath();
// The marker left by a crash; nullopt when there is none (or it is damaged).
std::optional<CrashMarker> ReadCrashMarker();
// Removes the marker; true when none is left.
bool RemoveCrashMarker();

}  // namespace tarveny
