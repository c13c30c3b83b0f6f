#pragma once

namespace tarveny {

// The process-wide imaging services behind the text drawing into pictures. Starts and
// stops are counted: the services stay up from the first Start until the matching last
// Stop. Every imaging operation fails while they are not started.
//
// Start works with the Qt application object of the process; with none (tools, tests
// without a window) it makes an offscreen one and removes it again at the last Stop. It
// maps the Windows font names the text styles use onto the fonts installed with the
// program, and lets Qt's image readers allocate pictures as large as the program's own
// picture records allow. Start and Stop are called from one thread at a time; Qt wants
// them on the thread that runs the application object.
class ImagingService {
public:
    // False when the process has a Qt application object that cannot draw text (a
    // QCoreApplication); the services are then not started.
    static bool Start();
    // Ends one Start; a Stop without a matching Start does nothing.
    static void Stop();
    static bool IsStarted();
};

// Keeps the imaging services started for the lifetime of the object.
class ImagingSession {
public:
    ImagingSession() : started_(ImagingService::Start()) {}
    ~ImagingSession() {
        if (started_) {
            ImagingService::Stop();
        }
    }
    ImagingSession(const ImagingSession&) = delete;
    ImagingSession& operator=(const ImagingSession&) = delete;

    bool IsStarted() const { return started_; }

private:
    bool started_;
};

}  // namespace tarveny
