/*
 * Shows a crash's log path and location in a modal report, taken from the command line or from the
 * crash marker.
 */
#include "ui/dialogs/crash_report_start.h"

#include <string>

#include "platform/crash_marker.h"
#include "ui/dialogs/error_report_dlg.h"

namespace tarveny {
namespace {

void ShowReport(const std::string& logPath, const std::string& location) {
    // Removed before the box opens, so that a program ended while it is up does not report the
    // same crash again.
    RemoveCrashMarker();
    CErrorReportDlg dialog;
    dialog.SetLogPath(logPath);
    dialog.SetErrorLocation(location);
    dialog.DoModal();
}

}  // namespace

bool RunCrashReportIfAsked(int argc, char** argv) {
    // The count is tested first because argv[1] to argv[3] are read.
    if (argc < 4 || std::string(argv[1]) != "--crash-report") {
        return false;
    }
    ShowReport(argv[2], argv[3]);
    return true;
}

bool ShowPendingCrashReport() {
    const std::optional<CrashMarker> marker = ReadCrashMarker();
    if (!marker) {
        return false;
    }
    ShowReport(marker->logPath, marker->location);
    return true;
}

}  // namespace tarveny
