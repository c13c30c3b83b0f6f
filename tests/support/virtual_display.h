#pragma once

#include <QImage>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/background_process.h"

namespace tarveny::test {

// A window straight under the screen's root, as xwininfo reports it.
struct DisplayWindow {
    unsigned long id = 0;
    QString name;
    // On the screen.
    QRect geometry;
    bool viewable = false;
};

// An X server of the test's own (Xvfb, which picks a free display number itself and tells
// it through -displayfd), stopped when the object dies. Programs started with Environment()
// show their windows on it; GrabScreen and Windows look at it from outside, as a user
// would, with xwd and xwininfo.
class VirtualDisplay {
public:
    explicit VirtualDisplay(QSize screen = QSize(1024, 768));
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // False when Xvfb did not start within 30 seconds.
    bool IsRunning() const { return !name_.isEmpty(); }
    // ":<number>".
    const QString& Name() const { return name_; }
    QSize ScreenSize() const { return screen_; }
    // The base environment with DISPLAY naming this server and Qt on its X11 platform.
    QProcessEnvironment Environment(QProcessEnvironment base = QProcessEnvironment::systemEnvironment()) const;

    // The whole screen; a null image when it cannot be read.
    QImage GrabScreen() const;
    // The root's children, in stacking order (bottom first).
    std::vector<DisplayWindow> Windows() const;
    // The first viewable window of that name; an empty id when there is none.
    DisplayWindow ViewableWindow(const QString& name) const;

private:
    // Runs one of the X tools on this display; its standard output, empty on failure.
    QByteArray RunTool(const QString& program, const QStringList& arguments) const;

    BackgroundProcess server_;
    QString name_;
    QSize screen_;
};

// Starts a program and ends it (SIGTERM, then SIGKILL after two seconds) when the object
// dies, whatever the test's outcome.
class StartedProgram {
public:
    StartedProgram(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                   const QString& workingFolder = {});
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    bool IsRunning();
    // What the program wrote so far (its standard output and error).
    QString Errors();

private:
    BackgroundProcess process_;
    std::string errors_;
};

// Calls the probe every 50 ms until it holds or the limit passes; true when it held.
bool PollUntil(const std::function<bool()>& probe, std::chrono::milliseconds limit);

// The share (0 to 1) of the area's pixels that differ between the two pictures by more than
// a small tolerance in some channel.
double ShareOfChangedPixels(const QImage& first, const QImage& second, const QRect& area);

// Reads an X window dump (the xwd format) of a true-colour screen of 24 bits, stored in 24 or
// 32 bits a pixel; a null image for any other kind or a short dump.
QImage ImageFromXwd(const QByteArray& dump);

}  // namespace tarveny::test
