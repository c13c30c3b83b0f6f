/*
 * Turns a thumbnail into a small picture and shows it in a window that follows the mouse. OfItem
 * copies and scales the thumbnail, the constructor converts the result to a QImage and takes its
 * size, and MoveTo places and shows the window.
 */
#include "ui/lists/drag_image_window.h"

#include <QPainter>

#include "media/picture/canvas.h"
#include "media/picture/resampling.h"
#include "ui/lists/thumb_item.h"

namespace tarveny {

void DragImageWindow::MakeDragPicture(const Picture& thumbnail, Picture& image) {
    image.CopyFrom(thumbnail, FrameCopy::CurrentOnly);
    image.SetOutsideColor(MakeColorRef(255, 255, 255));
    // The crop that follows takes two pixels from each dimension, so a full 82 × 67 picture ends
    // as 80 × 65.
    FitInto(image, 82, 67, Enlarging::Allowed);
    AddMargins(image, -1, -1, -1, -1, Rgb{255, 255, 255});
}

std::unique_ptr<DragImageWindow> DragImageWindow::OfItem(const CThumbItem& item) {
    Picture image;
    item.Lock();
    MakeDragPicture(item.GetPicture(), image);
    // The window is built from the local copy, so the lock is not held for that.
    item.Unlock();
    return std::make_unique<DragImageWindow>(image);
}

DragImageWindow::DragImageWindow(const Picture& image)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    if (image.HasPixels()) {
        const std::vector<uint8_t> rgb = image.GetUnpackedPixels();
        // This QImage constructor only borrows the buffer, and the vector dies with this block,
        // hence the deep copy. The explicit stride is needed because the rows are packed without
        // padding.
        image_ = QImage(rgb.data(), image.GetWidth(), image.GetHeight(), image.GetWidth() * 3,
                        QImage::Format_RGB888)
                     .copy();
    }
    resize(image_.size());
}

void DragImageWindow::MoveTo(PixelPoint screenPoint) {
    move(screenPoint.x - 20, screenPoint.y - 20);
    show();
}

void DragImageWindow::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
}

}  // namespace tarveny
