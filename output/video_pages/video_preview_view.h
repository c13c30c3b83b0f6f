#pragma once

#include <cstdint>
#include <vector>

#include "platform/drawing/pixel_rect.h"
#include "ui/mfc/cwnd.h"

namespace tarveny {

// Where the movie picture of the capture page stands in its area: 732 × 549 when the area
// is that large, otherwise scaled down at 732 : 549 until the limiting side fills it;
// centred in the area and clipped to it, and an odd width made even by one pixel less.
PixelRect PlaceVideoPreview(const PixelRect& area);

// Shows the latest frame the video job drew (R, G, B rows, top row first), stretched over
// the view; black before the first frame.
class CVideoPreviewView : public CWnd {
public:
    static constexpr int32_t kMovieWidth = 732;
    static constexpr int32_t kMovieHeight = 549;

    explicit CVideoPreviewView(QWidget* parent = nullptr);

    // Takes the frame; a block shorter than width × height × 3 is ignored.
    void SetFrame(std::vector<uint8_t> rgb, int32_t width, int32_t height);
    void Clear();
    bool HasFrame() const { return width_ > 0; }
    // The frame shown: R, G, B rows of GetFrameWidth × GetFrameHeight pixels.
    const std::vector<uint8_t>& GetRgbRows() const { return rgb_; }
    int32_t GetFrameWidth() const { return width_; }
    int32_t GetFrameHeight() const { return height_; }
    int32_t GetFrameCount() const { return frameCount_; }

protected:
    void OnPaint(CDC& dc) override;

private:
    std::vector<uint8_t> rgb_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t frameCount_ = 0;
};

}  // namespace tarveny
