#include "ui/lists/picture_item.h"

#include "core/picture/picture.h"
#include "media/picture/color_effects.h"
#include "media/picture/resampling.h"

namespace tarveny {

CPictureItem::CPictureItem(const Picture& picture) : CThumbItem({}, -1, -1, ThumbReader{}) {
    SetPicture(picture);
}

CPictureItem::CPictureItem(const Picture& picture, int32_t width, int32_t height, std::string caption)
    : CThumbItem({}, width, height, ThumbReader{}), caption_(std::move(caption)) {
    Picture copy;
    copy.CopyFrom(picture, FrameCopy::CurrentOnly);
    // A picture already within the box stays as it is.
    Resample(copy, 2 * width, 2 * height, AspectRatio::Kept, Enlarging::Refused, Smoothing::Bilinear);
    SetPicture(copy);
}

void CPictureItem::SetPicture(const Picture& picture) {
    picture_ = ImageOfThumbPicture(picture);
    ShowPicture();
}

void CPictureItem::SetEnabled(bool enabled) {
    if (enabled != enabled_) {
        enabled_ = enabled;
        ShowPicture();
    }
}

void CPictureItem::ShowPicture() {
    if (enabled_) {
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
