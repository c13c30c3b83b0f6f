#pragma once

#include "core/picture/picture.h"
#include "ui/mfc/cwnd.h"

namespace tarveny {

// A picture on the panel colour: the view keeps its own copy (the current frame only),
// resampled to the view's size with its proportions kept, and paints it centred through
// an off-screen context.
class CPicturePreviewView : public CWnd {
public:
    static constexpr uint32_t kBackground = 0xFBF8F3;

    explicit CPicturePreviewView(QWidget* parent = nullptr);

    void SetPicture(const Picture& picture);
    const Picture& GetPicture() const { return picture_; }

protected:
    void OnPaint(CDC& dc) override;

private:
    Picture picture_;
};

}  // namespace tarveny
