#pragma once

#include <QWidget>

#include <memory>

#include "core/picture/picture.h"
#include "platform/drawing/pixel_rect.h"

namespace tarveny {

class CThumbItem;

// The picture that follows the mouse while an entry is dragged out of a list: a frameless,
// translucent top-level window that takes no input (the list keeps the mouse), shown with
// its top-left corner at the cursor less (20, 20).
class DragImageWindow : public QWidget {
public:
    // The drag image of a thumbnail: fitted into 82 × 67 (enlarging allowed), then one
    // pixel cut from every side.
    static void MakeDragPicture(const Picture& thumbnail, Picture& image);

    // The window of an item's drag picture, read under the item's lock (the list's loader
    // may be writing its thumbnail).
    static std::unique_ptr<DragImageWindow> OfItem(const CThumbItem& item);

    explicit DragImageWindow(const Picture& image);

    // Moves the picture to the screen point (less 20, 20) and shows it.
    void MoveTo(PixelPoint screenPoint);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

}  // namespace tarveny
