#pragma once

namespace tarveny {

// The two ways the error report of a crash reaches the user. Each shows CErrorReportDlg
// modally and removes the crash marker.

// When the program was started as `<program> --crash-report <log> <location>` (the crash
// handler does so after a crash), shows the report and returns true: the caller then ends.
// Called first in every main that installs the crash handler, with its arguments.
bool RunCrashReportIfAsked(int argc, char** argv);

// Shows the report of a crash whose marker was left (the reporter could not be started);
// false when there is none. Called at start-up.
bool ShowPendingCrashReport();

}  // namespace tarveny
