#pragma once

#include <string>

#include "core/picture/picture.h"
#include "ui/mfc/cwnd.h"

namespace tarveny {

// A rounded box with a caption at its top and a picture fitted inside.
class CPictureFrame : public CWnd {
public:
    explicit CPictureFrame(const std::string& caption, QWidget* parent = nullptr);

    // Shows a copy of the picture.
    void SetPicture(const Picture& picture);
    const std::string& GetCaption() const { return caption_; }
    const Picture& GetPicture() const { return picture_; }

protected:
    void OnPaint(CDC& dc) override;

private:
    std::string caption_;
    Picture picture_;
};

}  // namespace tarveny
