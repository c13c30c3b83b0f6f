#include "editing/photo_effect_rendering.h"

#include <optional>
#include <vector>

#include "core/codecs/jpeg_codec.h"
#include "core/picture/picture.h"
#include "media/effects/photo_effect.h"
#include "media/picture/color_operations.h"
#include "media/picture/resampling.h"
#include "show/template/photo_slot.h"

namespace tarveny {
namespace {

constexpr ColorRef kEffectWhite = 0xFFFFFF;

// Empty when the slot has no photo.
std::vector<uint8_t> EditedPhotoBytes(const PhotoSlot& slot) {
    return slot.IsPhotoLoaded() ? slot.GetEditedPhotoBytes() : std::vector<uint8_t>();
}

// White around and behind the photo for the effects.
void PrepareForEffects(Picture& picture) {
    picture.SetOutsideColor(kEffectWhite);
    picture.SetFillColor(kEffectWhite);
}

// The slot's edited photo decoded at its stored size.
bool DecodeEditedPhoto(const PhotoSlot& slot, Picture& picture) {
    const std::vector<uint8_t> bytes = EditedPhotoBytes(slot);
    if (bytes.empty() || !picture.LoadJpegFromMemory(bytes)) {
        return false;
    }
    PrepareForEffects(picture);
    return true;
}

// The slot's edited photo sampled into the preview box. The stored JPEG is decoded at the
// smallest N/8 scale that covers the preview's size, which costs a fraction of a full
// decode; the preview keeps the size the stored photo gives.
bool DecodePreviewPhoto(const PhotoSlot& slot, Picture& picture) {
    const std::vector<uint8_t> bytes = EditedPhotoBytes(slot);
    const std::optional<ImageInfo> info = bytes.empty() ? std::nullopt : JpegCodec::ReadInfo(bytes);
    if (!info) {
        return false;
    }
    const PictureSize size =
        ComputeScaledSize(info->width, info->height, kEffectPreviewSize, kEffectPreviewSize,
                          AspectRatio::Kept, Enlarging::Allowed);
    if (!picture.LoadJpegFromMemoryCovering(bytes, size.width, size.height)) {
        return false;
    }
    PrepareForEffects(picture);
    return ResampleNearest(picture, size.width, size.height, AspectRatio::Stretched,
                           Enlarging::Allowed);
}

bool IgnoreEffectProgress(double /*fraction*/, const std::string& /*text*/) {
    return true;
}

}  // namespace

bool RenderEffectPreview(const PhotoSlot& slot, PhotoEffect& effect, Picture& preview) {
    Picture small;
    if (!DecodePreviewPhoto(slot, small) ||
        !effect.Apply(small, slot.GetRotation(), IgnoreEffectProgress)) {
        return false;
    }
    // Level 0 keeps every byte: the passes are left out.
    if (const int32_t brightness = slot.GetBrightness(); brightness != 0) {
        AdjustBrightness(small, 4 * brightness);
    }
    if (const int32_t contrast = slot.GetContrast(); contrast != 0) {
        AdjustContrast(small, 8 * contrast);
    }
    preview.CopyFrom(small, FrameCopy::CurrentOnly);
    return true;
}

bool ApplyEffectToSlotPhoto(PhotoSlot& slot, PhotoEffect& effect, const ProgressCallback& callback) {
    Picture picture;
    if (!DecodeEditedPhoto(slot, picture) ||
        !effect.Apply(picture, slot.GetRotation(), callback ? callback : IgnoreEffectProgress)) {
        return false;
    }
    slot.SetEditedPhoto(picture);
    return true;
}

bool ApplyEffectToSlot(PhotoSlot& slot, PhotoEffect& effect, const ProgressCallback& callback) {
    if (!ApplyEffectToSlotPhoto(slot, effect, callback)) {
        return false;
    }
    slot.MarkChanged();
    return true;
}

}  // namespace tarveny
