#pragma once

#include <string>

namespace tarveny {

// Writes a crash report when the program dies of a fault (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGTRAP), an abort or an uncaught C++ exception, then shows the error report without
// trusting the crashed process: the report is appended whole to the crash log, a marker is
// left in the cache folder, and the program's own file is started again as
// `<program> --crash-report <log> <location>` (vfork and execve). Then the signal takes its
// course as without the handler (the kept action, else the default: same exit status, same
// core dump). Without a display, or when the start fails, the marker shows the report at the
// next start.
//
// Everything the handler needs is prepared when it is installed; at the crash it calls only
// async-signal-safe functions and formats with its own code. Only the first crash writes:
// another signal on the reporting thread ends the process at once, one on another thread
// waits for the end.
class CrashHandler {
  public:
    // Installs the handler, once per process (a second object installs nothing): the log is
    // DefaultLogPath(), the marker CrashMarkerPath().
    CrashHandler();
    // Puts back the actions and the terminate handler that were there before.
    ~CrashHandler();
    CrashHandler(const CrashHandler&) = delete;
    CrashHandler& operator=(const CrashHandler&) = delete;

    bool IsInstalled() const { return installed_; }

    // Replaces the log's path; false (the old one kept) for a path of PATH_MAX bytes or more.
    bool SetLogPath(const std::string& path);

    // DocumentsFolder() + "/tarveny-crashlog.txt"; empty without a documents folder.
    static std::string DefaultLogPath();

    // Gives the calling thread an alternate signal stack, so that a stack overflow on it
    // is still reported. The main thread gets one when the handler is installed; the
    // program's worker threads call this when they start. Harmless when repeated.
    static void PrepareThread();

  private:
    bool installed_ = false;
};

}  // namespace tarveny
