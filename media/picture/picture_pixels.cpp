/*
 * Gives pixel operations their view of a picture's bytes: EditablePixels unpacks the target in
 * place, PixelSource reads a source without changing it, and CanTakeSize judges a new size before
 * a frame of it is adopted.
 */
#include "media/picture/picture_pixels.h"

#include "core/picture/picture_limits.h"

namespace tarveny {

std::span<uint8_t> EditablePixels(Picture& picture) {
    if (!picture.HasPixels() || !picture.Unpack()) {
        return {};
    }
    return {picture.GetPixels(), FrameByteCount(picture.GetWidth(), picture.GetHeight())};
}

bool CanTakeSize(const Picture& picture, int64_t width, int64_t height) {
    if (!IsPictureSizeAllowed(width, height)) {
        return false;
    }
    return picture.GetFrameCount() < 2 ||
           (width == picture.GetWidth() && height == picture.GetHeight());
}

PixelSource::PixelSource(const Picture& picture, Copy copy)
    : width_(picture.GetWidth()), height_(picture.GetHeight()) {
    if (!picture.HasPixels()) {
        return;
    }
    if (picture.IsPacked() || copy == Copy::Always) {
        copy_ = picture.GetUnpackedPixels();
        // bytes_ views the object's own vector, so it is set after copy_ is filled.
        bytes_ = copy_;
    } else {
        bytes_ = {picture.GetPixels(), FrameByteCount(width_, height_)};
    }
}

}  // namespace tarveny
