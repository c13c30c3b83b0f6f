#pragma once

#include <QSize>

#include "core/picture/picture.h"
#include "ui/mfc/cwnd.h"

namespace tarveny {

// Shows a rendered page (the print page's preview) or a photo still (the wallpaper page's)
// on the panel colour, shrunk to fit and centred 15 pixels in from the edges; framed in a
// rounded box on the print page.
class CPrintLayoutPreviewWnd : public CWnd {
public:
    static constexpr uint32_t kPanelColor = 0xFBF8F3;

    explicit CPrintLayoutPreviewWnd(bool framed, QWidget* parent = nullptr);

    // Shows a copy of the picture.
    void SetPicture(const Picture& picture);
    const Picture& GetPicture() const { return picture_; }
    void ClearPicture();
    // The largest picture it shows without shrinking it.
    QSize GetPictureArea() const;

protected:
    void OnPaint(CDC& dc) override;

private:
    bool framed_;
    Picture picture_;
};

}  // namespace tarveny
