#include "ui/lists/picture_thumb_item.h"

#include "core/picture/picture.h"
#include "media/picture/color_effects.h"
#include "media/picture/resampling.h"

namespace tarveny {

CPictureThumbItem::CPictureThumbItem(const Picture& picture, int32_t width, int32_t height)
    : CPictureItem(width, height) {
    Picture copy;
    copy.CopyFrom(picture, FrameCopy::CurrentOnly);
    // A picture already within the box stays as it is.
    Resample(copy, 2 * width, 2 * height, AspectRatio::Kept, Enlarging::Refused, Smoothing::Bilinear);
    picture_ = ImageOfThumbPicture(copy);
    ShowImage(picture_, false);
}

void CPictureThumbItem::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    if (enabled) {
        ShowImage(picture_, false);
        return;
    }
    Picture dimmed;
    PictureOfThumbImage(picture_, dimmed);
    // Keyed on the tint itself, so that every pixel is tinted (a pixel of that colour
    // would not change anyway).
    const Rgb tint{126, 157, 226};
    Tint(dimmed, tint, 70, tint);
    ShowImage(ImageOfThumbPicture(dimmed), false);
}

}  // namespace tarveny
