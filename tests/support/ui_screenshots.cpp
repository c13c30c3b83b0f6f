#include "tests/support/ui_screenshots.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace tarveny::test {

double ScreenScale() {
    const char* factor = std::getenv("QT_SCALE_FACTOR");
    return factor == nullptr ? 1.0 : std::atof(factor);
}

QImage ShowAndGrab(QWidget& window, const std::string& name) {
    window.show();
    window.raise();
    QApplication::processEvents();
    const QPixmap pixmap = window.grab();
    QImage image = pixmap.toImage();
    const QString folder = QStringLiteral(TARVENY_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    const QString suffix = ScreenScale() > 1.5 ? QStringLiteral("@2x") : QString();
    image.save(folder + QStringLiteral("/") + QString::fromStdString(name) + suffix +
               QStringLiteral(".png"));
    return image;
}

uint32_t ColorAt(const QImage& image, QPoint logical) {
    const double scale = image.devicePixelRatio();
    const QPoint device(static_cast<int>(std::lround(logical.x() * scale)),
                        static_cast<int>(std::lround(logical.y() * scale)));
    if (!image.valid(device)) {
        return 0xFFFFFFFF;
    }
    const QRgb pixel = image.pixel(device);
    return static_cast<uint32_t>(qRed(pixel)) | (static_cast<uint32_t>(qGreen(pixel)) << 8) |
           (static_cast<uint32_t>(qBlue(pixel)) << 16);
}

::testing::AssertionResult ShowsColors(const QImage& image, std::span<const ColorProbe> probes) {
    std::ostringstream failures;
    for (const ColorProbe& probe : probes) {
        const uint32_t found = ColorAt(image, probe.point);
        bool close = found != 0xFFFFFFFF;
        for (int shift = 0; close && shift < 24; shift += 8) {
            const int difference = static_cast<int>((found >> shift) & 0xFF) -
                                   static_cast<int>((probe.color >> shift) & 0xFF);
            close = std::abs(difference) <= probe.tolerance;
        }
        if (!close) {
            failures << probe.what << " at (" << probe.point.x() << ", " << probe.point.y()
                     << "): expected 0x" << std::hex << probe.color << ", found 0x" << found
                     << std::dec << "; ";
        }
    }
    const std::string text = failures.str();
    if (text.empty()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << text;
}

}  // namespace tarveny::test
