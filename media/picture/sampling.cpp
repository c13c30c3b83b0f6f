/*
 * Builds a PixelSampler over the picture, or over the buffer given in its place, for a single
 * sample; loops should keep one sampler instead, as the transforms do.
 */
#include "media/picture/sampling.h"

#include "core/picture/picture.h"

namespace tarveny {

bool SampleAt(const Picture& picture, float x, float y, Rgb& color, OutsideSamples outside,
              std::span<const uint8_t> buffer) {
    return PixelSampler::Of(picture, buffer).At(x, y, color, outside);
}

bool SampleBicubic(const Picture& picture, float x, float y, Rgb& color,
                   std::span<const uint8_t> buffer) {
    return PixelSampler::Of(picture, buffer).Bicubic(x, y, color);
}

}  // namespace tarveny
