#pragma once

#include "core/picture/picture.h"
#include "ui/mfc/cwnd.h"

namespace tarveny {

// A view that shows the program's corner picture (bitmap 237) in its bottom-left corner.
class CCornerBitmapView : public CWnd {
public:
    explicit CCornerBitmapView(QWidget* parent = nullptr);

    const Picture& GetPicture() const { return picture_; }

protected:
    void OnPaint(CDC& dc) override;

private:
    Picture picture_;
};

}  // namespace tarveny
