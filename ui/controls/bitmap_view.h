#pragma once

#include <cstdint>

#include "core/picture/picture.h"
#include "ui/mfc/cwnd.h"

namespace tarveny {

// A view that shows one bitmap resource, or one of two (banner pictures, the tip box's
// picture), at the picture's own size from the top-left corner.
class CBitmapView : public CWnd {
public:
    explicit CBitmapView(int32_t bitmapA, QWidget* parent = nullptr);
    CBitmapView(int32_t bitmapA, int32_t bitmapB, QWidget* parent = nullptr);

    // With two bitmaps: picture A while set, else B. The caller repaints.
    void SetShowFirst(bool showFirst) { showFirst_ = showFirst; }
    bool ShowsFirst() const { return !twoBitmaps_ || showFirst_; }
    // Reloads picture A from another bitmap resource.
    void SetBitmap(int32_t bitmapA);
    const Picture& GetPictureA() const { return pictureA_; }

protected:
    void OnPaint(CDC& dc) override;

private:
    Picture pictureA_;
    Picture pictureB_;
    bool twoBitmaps_ = false;
    bool showFirst_ = true;
};

}  // namespace tarveny
