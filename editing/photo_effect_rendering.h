#pragma once

#include "platform/progress_callback.h"

namespace tarveny {

class Picture;
class PhotoEffect;
class PhotoSlot;

// The photo-effects page's work on a photo slot, without windows (the benchmark runs it).

// The preview side of a preview.
inline constexpr int32_t kEffectPreviewSize = 150;

// The effect on the slot's edited photo scaled into 150 × 150 (kept aspect, enlarged,
// nearest pixels, sampled from a decode at the smallest N/8 scale that covers that size),
// then the slot's brightness and contrast as the movie applies them. False (the preview
// untouched) when the photo is not loaded, does not decode or the effect fails.
bool RenderEffectPreview(const PhotoSlot& slot, PhotoEffect& effect, Picture& preview);

// The effect on the slot's edited photo at its stored size, stored back into the slot and
// the slot marked changed. False, the slot untouched, when the photo is not loaded, does
// not decode or the effect fails.
bool ApplyEffectToSlot(PhotoSlot& slot, PhotoEffect& effect, const ProgressCallback& callback);
// The same, but the slot is not marked changed: it runs on a worker beside the
// user-interface thread (the slot keeps its photos under its lock), and the caller marks
// the slot changed back on that thread.
bool ApplyEffectToSlotPhoto(PhotoSlot& slot, PhotoEffect& effect, const ProgressCallback& callback);

}  // namespace tarveny
