/*
 * Holds the arithmetic for dragging the photo view's frame: which part a point hits, and what crop
 * or zoom a dragged corner gives. The functions keep no state, so the caller supplies the values
 * saved at the press.
 */
#include "ui/views/photo_view_geometry.h"

#include <cmath>

#include "core/math/arithmetic.h"

namespace tarveny {
namespace {

// A handle 10 pixels square reaches about 7 pixels from its centre, so all of it can be grabbed.
constexpr double kCornerReach = 10.0;

bool IsLeft(PhotoViewPart corner) {
    return corner == PhotoViewPart::TopLeft || corner == PhotoViewPart::BottomLeft;
}

bool IsTop(PhotoViewPart corner) {
    return corner == PhotoViewPart::TopLeft || corner == PhotoViewPart::TopRight;
}

}  // namespace

PhotoViewPart HitTestPhotoFrame(const PhotoRect& frame, bool positionMode, PixelPoint point) {
    const auto at = [](float value) { return static_cast<int32_t>(value); };
    const std::pair<PhotoViewPart, PixelPoint> corners[] = {
        {PhotoViewPart::TopLeft, {at(frame.left - 3), at(frame.top - 3)}},
        {PhotoViewPart::TopRight, {at(frame.right + 3), at(frame.top - 3)}},
        {PhotoViewPart::BottomLeft, {at(frame.left - 3), at(frame.bottom + 3)}},
        {PhotoViewPart::BottomRight, {at(frame.right + 3), at(frame.bottom + 3)}},
    };
    // Corners win over the inside: for a frame with its top-left at (100, 50) the spot is (97,
    // 47), and a press at (101, 51) gives TopLeft.
    for (const auto& [part, spot] : corners) {
        if (Distance(point.x, point.y, spot.x, spot.y) < kCornerReach) {
            return part;
        }
    }
    const auto x = static_cast<float>(point.x);
    const auto y = static_cast<float>(point.y);
    if (positionMode && x >= frame.left && x <= frame.right && y >= frame.top && y <= frame.bottom) {
        return PhotoViewPart::Inside;
    }
    return PhotoViewPart::None;
}

PhotoCrop CropDragStep(PhotoViewPart corner, const PhotoCrop& start, float dx, float dy) {
    // The two edges that do not meet at the corner keep their start values; no limits are applied
    // here.
    PhotoCrop crop = start;
    if (corner == PhotoViewPart::None || corner == PhotoViewPart::Inside) {
        return crop;
    }
    (IsLeft(corner) ? crop.left : crop.right) = (IsLeft(corner) ? start.left : start.right) + dx;
    (IsTop(corner) ? crop.top : crop.bottom) = (IsTop(corner) ? start.top : start.bottom) + dy;
    return crop;
}

std::optional<float> CornerZoomStep(PhotoViewPart corner, const PhotoRect& frameAtPress, const PhotoRect& photoRect,
                                    float moveX) {
    const float width = photoRect.right - photoRect.left;
    if (!(std::abs(width) > 0) || corner == PhotoViewPart::None || corner == PhotoViewPart::Inside) {
        return std::nullopt;
    }
    const float cornerX = (IsLeft(corner) ? frameAtPress.left : frameAtPress.right) + moveX;
    const float centreX = (photoRect.left + photoRect.right) * 0.5f;
    // At 100 percent a corner lies half a width from the centre, hence 200. With a rectangle from
    // 100 to 300, a right corner moved from 280 by 40 is 120 from the centre, giving 120 percent.
    const float zoom = std::abs(cornerX - centreX) / width * 200;
    return std::isfinite(zoom) ? std::optional<float>(zoom) : std::nullopt;
}

}  // namespace tarveny
