#include "tests/support/virtual_display.h"

#include <poll.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <cstdlib>

#include "tests/support/program_request.h"

namespace tarveny::test {
namespace {

constexpr int kDisplayStartMilliseconds = 30000;
constexpr std::chrono::milliseconds kToolTime{30000};
constexpr std::chrono::milliseconds kDisplayStopGrace{5000};
constexpr std::chrono::milliseconds kProgramStopGrace{2000};
constexpr int kPixelTolerance = 24;

// Reads the display number Xvfb writes to the pipe once it takes connections (the pipe
// ends when Xvfb does).
QString ReadDisplayNumber(int pipe) {
    QByteArray text;
    const QDeadlineTimer deadline(kDisplayStartMilliseconds);
    while (!deadline.hasExpired()) {
        pollfd ready{pipe, POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0) {
            continue;
        }
        char buffer[16];
        const ssize_t count = ::read(pipe, buffer, sizeof buffer);
        if (count <= 0) {
            break;
        }
        text.append(buffer, static_cast<qsizetype>(count));
        if (text.contains('\n')) {
            break;
        }
    }
    bool valid = false;
    const int number = text.trimmed().toInt(&valid);
    return valid ? QStringLiteral(":%1").arg(number) : QString();
}

uint32_t BigEndianField(const QByteArray& dump, int offset) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(dump.constData()) + offset;
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
}

}  // namespace

VirtualDisplay::VirtualDisplay(QSize screen) : screen_(screen) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return;
    }
    // The write end is the one file Xvfb inherits on purpose: it names the display there.
    const bool started = server_.Start(
        ProgramRequest(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QString::number(pipeEnds[1]), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                        QStringLiteral("-nolisten"), QStringLiteral("tcp")}),
        {}, {});
    ::close(pipeEnds[1]);
    if (started) {
        name_ = ReadDisplayNumber(pipeEnds[0]);
    }
    ::close(pipeEnds[0]);
    if (name_.isEmpty()) {
        server_.Stop(std::chrono::milliseconds(0));
    }
}

VirtualDisplay::~VirtualDisplay() {
    server_.Stop(kDisplayStopGrace);
}

QProcessEnvironment VirtualDisplay::Environment(QProcessEnvironment base) const {
    base.insert(QStringLiteral("DISPLAY"), name_);
    base.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    base.remove(QStringLiteral("WAYLAND_DISPLAY"));
    base.remove(QStringLiteral("QT_SCALE_FACTOR"));
    return base;
}

QByteArray VirtualDisplay::RunTool(const QString& program, const QStringList& arguments) const {
    ProcessRequest request = ProgramRequest(program, QStringList{QStringLiteral("-display"), name_} + arguments);
    request.output = ProcessOutput::Capture;
    request.timeLimit = kToolTime;
    const ProcessResult result = RunProcess(request);
    if (!result.exitedNormally || result.exitCode != 0) {
        return {};
    }
    return QByteArray::fromStdString(result.standardOutput);
}

QImage VirtualDisplay::GrabScreen() const {
    // A window that goes while xwd reads the screen fails the dump: one more try.
    for (int attempt = 0; attempt < 3; ++attempt) {
        QImage screen =
            ImageFromXwd(RunTool(QStringLiteral("xwd"), {QStringLiteral("-root"), QStringLiteral("-silent")}));
        if (!screen.isNull()) {
            return screen;
        }
    }
    return {};
}

std::vector<DisplayWindow> VirtualDisplay::Windows() const {
    // "     0x400008 "Title": ("class" "Class")  200x100+10+20  +10+20"
    static const QRegularExpression line(
        QString::fromLatin1(R"re(^\s+(0x[0-9a-f]+) (?:"(.*)"|\(has no name\)):.*\s(\d+)x(\d+)[+-]-?\d+[+-]-?\d+\s+([+-]-?\d+)([+-]-?\d+)\s*$)re"));
    std::vector<DisplayWindow> windows;
    const QString listing =
        QString::fromUtf8(RunTool(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")}));
    for (const QString& text : listing.split('\n')) {
        const QRegularExpressionMatch match = line.match(text);
        if (!match.hasMatch()) {
            continue;
        }
        DisplayWindow window;
        window.id = match.captured(1).toULong(nullptr, 16);
        window.name = match.captured(2);
        window.geometry = QRect(match.captured(5).toInt(), match.captured(6).toInt(), match.captured(3).toInt(),
                                match.captured(4).toInt());
        const QString state = QString::fromUtf8(
            RunTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window.id)}));
        window.viewable = state.contains(QStringLiteral("Map State: IsViewable"));
        windows.push_back(window);
    }
    // xwininfo lists the top of the stack first.
    std::reverse(windows.begin(), windows.end());
    return windows;
}

DisplayWindow VirtualDisplay::ViewableWindow(const QString& name) const {
    for (const DisplayWindow& window : Windows()) {
        if (window.viewable && window.name == name) {
            return window;
        }
    }
    return {};
}

StartedProgram::StartedProgram(const QString& program, const QStringList& arguments,
                               const QProcessEnvironment& environment, const QString& workingFolder) {
    ProcessRequest request = ProgramRequest(program, arguments);
    request.environment = EnvironmentEntries(environment);
    request.workingFolder = workingFolder.toStdString();
    request.output = ProcessOutput::CaptureMerged;
    process_.Start(request, [this](std::string_view text) { errors_ += text; }, {});
}

StartedProgram::~StartedProgram() {
    process_.Stop(kProgramStopGrace);
}

bool StartedProgram::IsRunning() {
    QCoreApplication::processEvents();
    return process_.IsRunning();
}

QString StartedProgram::Errors() {
    QCoreApplication::processEvents();
    return QString::fromStdString(errors_);
}

bool PollUntil(const std::function<bool()>& probe, std::chrono::milliseconds limit) {
    const QDeadlineTimer deadline(static_cast<qint64>(limit.count()));
    while (!probe()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

double ShareOfChangedPixels(const QImage& first, const QImage& second, const QRect& area) {
    const QRect inside = area & first.rect() & second.rect();
    if (inside.isEmpty()) {
        return 0;
    }
    int64_t changed = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb a = first.pixel(x, y);
            const QRgb b = second.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > kPixelTolerance || std::abs(qGreen(a) - qGreen(b)) > kPixelTolerance ||
                std::abs(qBlue(a) - qBlue(b)) > kPixelTolerance) {
                ++changed;
            }
        }
    }
    return static_cast<double>(changed) / (static_cast<double>(inside.width()) * inside.height());
}

QImage ImageFromXwd(const QByteArray& dump) {
    constexpr int kXwdHeaderFields = 100;
    if (dump.size() < kXwdHeaderFields) {
        return {};
    }
    // The header's fields: its size, the picture's size, byte order, bits a pixel, bytes a
    // line and the colour count; the pixels follow the colour map of 12-byte entries.
    const uint32_t headerSize = BigEndianField(dump, 0);
    const uint32_t width = BigEndianField(dump, 16);
    const uint32_t height = BigEndianField(dump, 20);
    const uint32_t byteOrder = BigEndianField(dump, 28);
    const uint32_t bitsPerPixel = BigEndianField(dump, 44);
    const uint32_t bytesPerLine = BigEndianField(dump, 48);
    const uint32_t colours = BigEndianField(dump, 76);
    const uint64_t start = uint64_t{headerSize} + uint64_t{colours} * 12;
    if (width == 0 || height == 0 || width > 16384 || height > 16384) {
        return {};
    }
    // A depth of 24 bits is dumped with 24 bits a pixel but stored in 32-bit units on the
    // usual screens; the line length tells them apart.
    const uint32_t pixelBytes = bitsPerPixel == 32 || (bitsPerPixel == 24 && bytesPerLine >= width * 4) ? 4
                                : bitsPerPixel == 24                                                  ? 3
                                                                                                      : 0;
    if (pixelBytes == 0 || bytesPerLine < width * pixelBytes ||
        start + uint64_t{bytesPerLine} * height > static_cast<uint64_t>(dump.size())) {
        return {};
    }
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    for (uint32_t y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint8_t*>(dump.constData()) + start + uint64_t{y} * bytesPerLine;
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* pixel = row + x * pixelBytes;
            target[x] = byteOrder == 0 ? qRgb(pixel[2], pixel[1], pixel[0])
                                       : qRgb(pixel[pixelBytes - 3], pixel[pixelBytes - 2], pixel[pixelBytes - 1]);
        }
    }
    return image;
}

}  // namespace tarveny::test
