#pragma once

#include <string>

#include "core/picture/picture.h"
#include "ui/mfc/cwnd.h"

namespace tarveny {

// A view that shows one of two fixed pictures (bitmaps 235 and 236) at its top-left
// corner.
class CTwoPictureView : public CWnd {
public:
    explicit CTwoPictureView(QWidget* parent = nullptr);

    // Which picture the next paint shows; it does not repaint.
    void SetState(bool showFirst) { showFirst_ = showFirst; }
    bool GetState() const { return showFirst_; }
    // Kept for the caller; the view does not show it.
    void SetText(std::string text) { text_ = std::move(text); }
    const std::string& GetText() const { return text_; }

protected:
    void OnPaint(CDC& dc) override;

private:
    bool showFirst_ = true;
    Picture first_;
    Picture second_;
    std::string text_;
};

}  // namespace tarveny
