/*
 * Renders a widget to pixels and turns them into a Picture, a BMP or a JPEG. The window functions
 * go through CaptureWindowToBitmap, which hands the rendered image to CaptureImageToBitmap for the
 * copy; the file and memory forms then encode the resulting Picture. A capture that fails is
 * passed up as false before anything is encoded.
 */
#include "ui/capture/window_capture.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "core/picture/device_independent_bitmap.h"
#include "core/picture/picture.h"

namespace tarveny {
namespace {

constexpr int32_t kJpegQuality = 95;

// The window's BMP file image; empty when it cannot be had.
std::vector<uint8_t> BmpImageOf(QWidget& window) {
    Picture picture;
    return CaptureWindowToBitmap(picture, window) ? DibToBmpMemory(BitmapToDib(picture)) : std::vector<uint8_t>{};
}

}  // namespace

bool CaptureWindowToBitmap(Picture& picture, QWidget& window) {
    if (window.width() < 1 || window.height() < 1) {
        return false;
    }
    // At the window's own size in logical pixels, whatever the screen's scale.
    return CaptureImageToBitmap(picture, window.grab().toImage().scaled(window.size()));
}

bool CaptureImageToBitmap(Picture& picture, const QImage& source) {
    if (source.isNull() || source.width() < 1 || source.height() < 1) {
        return false;
    }
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    // Qt pads each scan line to a multiple of four bytes: a row 5 pixels wide holds 15 bytes of
    // colour in a line of 16. Rows are therefore copied one at a time, without the padding.
    const auto rowBytes = static_cast<std::size_t>(image.width()) * 3;
    std::vector<uint8_t> pixels(rowBytes * static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        std::copy_n(image.constScanLine(y), rowBytes, pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * y));
    }
    picture.SetPixels(std::move(pixels), image.width(), image.height());
    return true;
}

bool CaptureWindowToBmpFile(const std::string& path, QWidget& window) {
    Picture picture;
    return CaptureWindowToBitmap(picture, window) && DibToBmpFile(path, BitmapToDib(picture));
}

bool CaptureWindowToMemory(std::vector<uint8_t>& bytes, QWidget& window) {
    std::vector<uint8_t> image = BmpImageOf(window);
    // On failure the caller's bytes keep their old content.
    if (image.empty()) {
        return false;
    }
    bytes = std::move(image);
    return true;
}

bool CaptureWindowToJpegFile(const std::string& path, QWidget& window) {
    Picture picture;
    return CaptureWindowToBitmap(picture, window) && picture.SaveJpegFile(path, kJpegQuality);
}

}  // namespace tarveny
