/*
 * Draws a landscape with QPainter and writes sample files for the gallery to load. SamplePhoto
 * paints into a QImage and passes it to PictureOfImage, which repacks it as plain RGB rows and
 * gives them to the Picture. WriteSampleFile stores bytes in the one folder that SampleFolder
 * creates on its first call, and returns the path.
 */
#include "ui/gallery/sample_pictures.h"

#include <QColor>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QTemporaryDir>

#include <fstream>

namespace tarveny {

void PictureOfImage(const QImage& image, Picture& picture) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // QImage pads its scan lines to a multiple of four bytes, so the rows are copied one by one
    // into a buffer without gaps: at width 181 a row has 543 bytes of pixels in a scan line of
    // 544.
    std::vector<uint8_t> pixels(static_cast<size_t>(rgb.width()) * rgb.height() * 3);
    for (int row = 0; row < rgb.height(); ++row) {
        std::copy_n(rgb.constScanLine(row), rgb.width() * 3,
                    pixels.begin() + static_cast<std::ptrdiff_t>(row) * rgb.width() * 3);
    }
    picture.SetPixels(std::move(pixels), rgb.width(), rgb.height());
}

// A landscape drawn in code: sky, sun, hills.
void SamplePhoto(int width, int height, Picture& photo) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0.0, QColor(110, 160, 220));
    sky.setColorAt(1.0, QColor(230, 240, 250));
    painter.fillRect(image.rect(), sky);
    QRadialGradient sun(width * 0.75, height * 0.3, height * 0.18);
    sun.setColorAt(0.0, QColor(255, 240, 170));
    sun.setColorAt(1.0, QColor(255, 200, 90));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sun);
    painter.drawEllipse(QPointF(width * 0.75, height * 0.3), height * 0.15, height * 0.15);
    painter.setBrush(QColor(90, 150, 80));
    // The centre lies below the bottom edge, so only the top of the ellipse shows as a hill: at
    // height 240 it is centred at 264 with a vertical radius of 120 and rises to 144.
    painter.drawEllipse(QPointF(width * 0.3, height * 1.1), width * 0.6, height * 0.5);
    painter.setBrush(QColor(60, 120, 60));
    painter.drawEllipse(QPointF(width * 0.9, height * 1.15), width * 0.5, height * 0.45);
    painter.end();
    PictureOfImage(image, photo);
}

// A short name: the folder pages show their sample folders' full paths, which must fit
// their labels also when the temporary folder lies one level deeper (as in the tests'
// environments, below /tmp).
const QTemporaryDir& SampleFolder() {
    static const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/g-XXXXXX"));
    return folder;
}

std::string WriteSampleFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = SampleFolder().filePath(QString::fromStdString(name)).toStdString();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the path is returned to a caller that may read the file at once.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
}

}  // namespace tarveny
