#include "ui/lists/picture_thumb_item.h"

#include "media/picture/resampling.h"

namespace tarveny {

CPictureThumbItem::CPictureThumbItem(const Picture& picture, int32_t width, int32_t height)
    : CPictureItem(width, height) {
    Picture copy;
    copy.CopyFrom(picture, FrameCopy::CurrentOnly);
    // A picture already within the box stays as it is.
    Resample(copy, width, height, AspectRatio::Kept, Enlarging::Refused, Smoothing::Bilinear);
    SetPicture(copy);
}

void CPictureThumbItem::SetEnabled(bool enabled) {
    std::lock_guard lock(Mutex());
    enabled_ = enabled;
    MarkDirty();
}

bool CPictureThumbItem::IsEnabled() const {
    std::lock_guard lock(Mutex());
    return enabled_;
}

// The rendering is one pixel short of the picture each way, as these items always drew.
PixelRect CPictureThumbItem::CacheRect(const Picture& picture) const {
    return {0, 0, picture.GetWidth() - 1, picture.GetHeight() - 1};
}

}  // namespace tarveny
