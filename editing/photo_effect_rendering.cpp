#include "editing/photo_effect_rendering.h"

#include <vector>

#include "core/picture/picture.h"
#include "media/effects/photo_effect.h"
#include "media/picture/color_operations.h"
#include "media/picture/resampling.h"
#include "show/template/photo_slot.h"

namespace tarveny {
namespace {

constexpr ColorRef kEffectWhite = 0xFFFFFF;

// The slot's edited photo decoded, with white around and behind it for the effects.
bool DecodeEditedPhoto(const PhotoSlot& slot, Picture& picture) {
    if (!slot.IsPhotoLoaded()) {
        return false;
    }
    const std::vector<uint8_t> bytes = slot.GetEditedPhotoBytes();
    if (bytes.empty() || !picture.LoadJpegFromMemory(bytes)) {
        return false;
    }
    picture.SetOutsideColor(kEffectWhite);
    picture.SetFillColor(kEffectWhite);
    return true;
}

bool IgnoreEffectProgress(double /*fraction*/, const std::string& /*text*/) {
    return true;
}

}  // namespace

bool RenderEffectPreview(const PhotoSlot& slot, PhotoEffect& effect, Picture& preview) {
    Picture small;
    if (!DecodeEditedPhoto(slot, small) ||
        !ResampleNearest(small, kEffectPreviewSize, kEffectPreviewSize, AspectRatio::Kept, Enlarging::Allowed)) {
        return false;
    }
    if (!effect.Apply(small, slot.GetRotation(), IgnoreEffectProgress)) {
        return false;
    }
    AdjustBrightness(small, 4 * slot.GetBrightness());
    AdjustContrast(small, 8 * slot.GetContrast());
    preview.CopyFrom(small, FrameCopy::CurrentOnly);
    return true;
}

bool ApplyEffectToSlot(PhotoSlot& slot, PhotoEffect& effect, const ProgressCallback& callback) {
    Picture picture;
    if (!DecodeEditedPhoto(slot, picture) ||
        !effect.Apply(picture, slot.GetRotation(), callback ? callback : IgnoreEffectProgress)) {
        return false;
    }
    slot.SetEditedPhoto(picture);
    slot.MarkChanged();
    return true;
}

}  // namespace tarveny
