#pragma once

#include <cstdint>
#include <string>

#include "core/picture/picture.h"
#include "platform/drawing/log_font.h"
#include "ui/mfc/cwnd.h"

namespace tarveny {

// A picture with a text in a box of it: the message and confirmation dialogs' panel. The
// picture is centred in the window; the text, centred vertically in its box, is drawn in
// the large font up to 120 characters and in the small one beyond.
class CPicturePreviewWnd : public CWnd {
public:
    // The box is given relative to the picture's top-left corner.
    CPicturePreviewWnd(int32_t bitmapId, int32_t boxLeft, int32_t boxTop, int32_t boxRight,
                       int32_t boxBottom, QWidget* parent = nullptr);

    void SetText(const std::string& text);
    const std::string& GetText() const { return text_; }
    void SetBitmap(int32_t bitmapId);

    // The font a text is drawn in.
    static const LogFont& FontFor(const std::string& text);
    // The picture's place in the window, and the text box in window coordinates.
    PixelRect PictureRect() const;
    PixelRect TextBox() const;

protected:
    void OnPaint(CDC& dc) override;

private:
    Picture picture_;
    std::string text_;
    PixelRect box_;
};

}  // namespace tarveny
