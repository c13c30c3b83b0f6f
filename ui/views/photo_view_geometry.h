#pragma once

#include <cstdint>
#include <optional>

#include "platform/drawing/pixel_rect.h"
#include "show/template/photo_slot.h"

namespace tarveny {

// The part of the photo view's frame under the mouse.
enum class PhotoViewPart { None = 0, Inside, BottomLeft, BottomRight, TopLeft, TopRight };

// The part under the point for a frame in client coordinates: a corner when the point lies
// less than 10 pixels from the spot 3 pixels outside it (top-left, top-right, bottom-left,
// bottom-right tried in that order), else, in position mode, inside when within the frame
// (edges included), else none.
PhotoViewPart HitTestPhotoFrame(const PhotoRect& frame, bool positionMode, PixelPoint point);

// A crop corner moved by (dx, dy), fractions of the photo, from the crop at the press.
PhotoCrop CropDragStep(PhotoViewPart corner, const PhotoCrop& start, float dx, float dy);

// The uniform zoom (percent) a position-mode corner gives when the mouse moved `moveX`
// pixels from the press: the corner's new distance from the photo rectangle's centre over
// the rectangle's width × 200. Nothing for a rectangle of no width.
std::optional<float> CornerZoomStep(PhotoViewPart corner, const PhotoRect& frameAtPress, const PhotoRect& photoRect,
                                    float moveX);

}  // namespace tarveny
