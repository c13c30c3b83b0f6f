/*
 * Converts colour values and pictures to Qt types and draws pictures fitted into cells. Picture
 * data travels as tightly packed three-byte pixels, while a QImage pads its rows to four bytes, so
 * both conversions handle the row length explicitly. CellPicture keeps the image as given beside a
 * pixmap scaled for the last size and ratio drawn; SetImage empties the pixmap and the next Draw
 * rebuilds it.
 */
#include "ui/lists/thumb_image.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "core/picture/picture.h"

namespace tarveny {

// The top byte is ignored and the result is opaque: 0x00336699 gives red 0x99, green 0x66 and blue
// 0x33.
QColor ColorOfValue(uint32_t color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

void FillCell(QPainter& painter, const PixelRect& rect, uint32_t color) {
    painter.fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), ColorOfValue(color));
}

QImage ImageOfThumbPicture(const Picture& picture) {
    if (!picture.HasPixels()) {
        return {};
    }
    const std::vector<uint8_t> rgb = picture.GetUnpackedPixels();
    const int width = picture.GetWidth();
    const int height = picture.GetHeight();
    // A buffer shorter than the size claims would let QImage read past its end. The product is
    // taken in 64 bits so that a large size cannot overflow it.
    if (rgb.size() < static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 3) {
        return {};
    }
    // This constructor only wraps the local vector, so the conversion to another format is what
    // makes a copy that outlives it. The row length must be given: 5 pixels take 15 bytes here,
    // where Qt would otherwise expect 16.
    return QImage(rgb.data(), width, height, static_cast<qsizetype>(width) * 3, QImage::Format_RGB888)
        .convertToFormat(QImage::Format_RGB32);
}

void PictureOfThumbImage(const QImage& image, Picture& picture) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    std::vector<uint8_t> pixels(static_cast<size_t>(rgb.width()) * static_cast<size_t>(rgb.height()) * 3);
    // Copied row by row to leave out the padding of the scan lines: at width 5, 15 of each 16
    // bytes.
    for (int row = 0; row < rgb.height(); ++row) {
        std::copy_n(rgb.constScanLine(row), static_cast<size_t>(rgb.width()) * 3,
                    pixels.begin() + static_cast<std::ptrdiff_t>(row) * rgb.width() * 3);
    }
    picture.SetPixels(std::move(pixels), rgb.width(), rgb.height());
}

PixelRect FitPictureIntoCell(const PixelRect& cell, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) {
        return {};
    }
    const int32_t cellWidth = cell.right - cell.left;
    const int32_t cellHeight = cell.bottom - cell.top;
    // In double, so that a ratio such as 105 / 50 gives back 105 whole pixels.
    const double scale = std::min(static_cast<double>(cellWidth) / width, static_cast<double>(cellHeight) / height);
    // For a cell with edges 0, 0, 125, 105 and a 250 × 100 picture the scale is min(0.5, 1.05) =
    // 0.5, so w is 125, h is 50, top is 27 and the result is {0, 27, 124, 76}.
    const auto w = static_cast<int32_t>(width * scale);
    const auto h = static_cast<int32_t>(height * scale);
    const int32_t left = cell.left + (cellWidth - w) / 2;
    const int32_t top = cell.top + (cellHeight - h) / 2;
    return {left, top, left + w - 1, top + h - 1};
}

QImage DragPictureOf(const QImage& thumbnail, double devicePixelRatio) {
    if (thumbnail.isNull()) {
        return {};
    }
    // At ratio 1 a 200 × 100 thumbnail becomes 82 × 41 and leaves as 80 × 39 once the margin is
    // cut; at ratio 2 the box is 164 × 134 and the margin 2.
    const QSize box(static_cast<int>(std::lround(82 * devicePixelRatio)), static_cast<int>(std::lround(67 * devicePixelRatio)));
    const QImage fitted = thumbnail.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const int margin = static_cast<int>(std::lround(devicePixelRatio));
    QImage picture = fitted.copy(margin, margin, fitted.width() - 2 * margin, fitted.height() - 2 * margin);
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

void CellPicture::SetImage(QImage image) {
    image_ = std::move(image);
    // Draw compares only size and ratio, so a new image of the same size would otherwise still
    // show the old pixmap.
    scaled_ = QPixmap();
}

void CellPicture::Draw(QPainter& painter, const PixelRect& cell) {
    const QSizeF logical = image_.deviceIndependentSize();
    const PixelRect target = FitPictureIntoCell(cell, static_cast<int32_t>(std::lround(logical.width())),
                                                static_cast<int32_t>(std::lround(logical.height())));
    if (target.IsEmpty()) {
        return;
    }
    const double ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    QSize pixels(static_cast<int>(std::lround(target.Width() * ratio)),
                 static_cast<int>(std::lround(target.Height() * ratio)));
    // A picture read for the cell is one pixel larger than the fitted rectangle: it is drawn
    // as read, one pixel to one, rather than blurred by so small a change.
    const QSize read = image_.size();
    // One logical pixel, rounded up to device pixels. At ratio 2 a 124 × 104 target covers 248 ×
    // 208, and an image of 250 × 210 is still drawn unscaled.
    const int spare = static_cast<int>(std::ceil(ratio));
    if (read.width() >= pixels.width() && read.width() - pixels.width() <= spare && read.height() >= pixels.height() &&
        read.height() - pixels.height() <= spare) {
        pixels = read;
    }
    if (scaled_.size() != pixels || scaled_.devicePixelRatio() != ratio) {
        const QImage fitted = image_.size() == pixels
                                  ? image_
                                  : image_.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaled_ = QPixmap::fromImage(fitted);
        // Without the ratio Qt would take device pixels for logical ones and draw the pixmap twice
        // as large on a screen of scale 2.
        scaled_.setDevicePixelRatio(ratio);
    }
    painter.drawPixmap(QPoint(target.left, target.top), scaled_);
}

}  // namespace tarveny
