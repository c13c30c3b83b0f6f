#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "ui/controls/strip_image.h"
#include "ui/mfc/cwnd.h"

namespace tarveny {

// How a half of a skin label's bitmap is cut: a left cap, a middle column stretched
// between the caps, and a right cap, each sampled to capWidth columns. With k = (half
// width - 3) / 2 the left cap is columns 0..k - 1, the middle column k + 1 and the right
// cap k + 3 up to 2k + 3, but never past the half's last column.
struct SkinLabelCut {
    int32_t capWidth = 0;
    art::ArtRect leftCap;
    int32_t middleColumn = 0;
    art::ArtRect rightCap;
};
SkinLabelCut CutSkinLabelHalf(int32_t halfWidth, int32_t height);

// A clickable label on a bitmap of two looks ("on" and "off"), each of three slices.
class CSkinLabel : public CWnd {
public:
    // bitmapId -1 takes the default bitmap 647.
    CSkinLabel(QWidget* parent, const std::string& text, int32_t bitmapId, int32_t textOffset);

    void SetText(const std::string& text);
    const std::string& GetText() const { return text_; }
    void SetOn(bool on);
    bool GetOn() const { return on_; }
    // The width at which each of the texts fits between the caps.
    int32_t WidthToFit(std::span<const std::string> texts) const;

protected:
    void OnPaint(CDC& dc) override;
    void OnLButtonDown(uint32_t flags, PixelPoint point) override;

private:
    struct Look {
        StripImage leftCap, middle, rightCap;
    };

    std::string text_;
    int32_t textOffset_;
    bool on_ = true;
    Look looks_[2];
};

}  // namespace tarveny
