#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>

#include <cstdint>

#include "platform/drawing/pixel_rect.h"

class QPainter;
class QSize;

namespace tarveny {

class Picture;

// A colour value (red in the low byte) as a Qt colour.
QColor ColorOfValue(uint32_t color);
// Fills the rectangle with the colour value.
void FillCell(QPainter& painter, const PixelRect& rect, uint32_t color);

// A picture's pixels as an image (RGB32); a null image for a picture without pixels.
QImage ImageOfThumbPicture(const Picture& picture);
// An image's pixels as a picture (RGB rows, alpha dropped).
void PictureOfThumbImage(const QImage& image, Picture& picture);

// Where a picture of w × h lands in a cell: scaled to the cell's smaller ratio (small
// pictures grow), centred, one pixel short on the right and at the bottom, as the lists
// always drew it. Empty for a picture without size.
PixelRect FitPictureIntoCell(const PixelRect& cell, int32_t width, int32_t height);

// The picture that follows the mouse while an item is dragged out of a list: the
// thumbnail fitted into 82 × 67 (enlarging allowed) at the device pixel ratio, one pixel
// cut from every side.
QImage DragPictureOf(const QImage& thumbnail, double devicePixelRatio);

// A picture drawn into cells: fitted as FitPictureIntoCell says, from a copy scaled once to
// the device pixels it covers, so that scrolling repaints only copy pixels and a screen of
// scale 2 gets every pixel the picture has.
class CellPicture {
public:
    void SetImage(QImage image);
    const QImage& GetImage() const { return image_; }
    // Draws the image fitted into the cell.
    void Draw(QPainter& painter, const PixelRect& cell);

private:
    QImage image_;
    QPixmap scaled_;
};

}  // namespace tarveny
