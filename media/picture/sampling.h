#pragma once

#include <cstdint>
#include <span>

#include "core/color/color_ref.h"
#include "media/picture/pixel_sampler.h"

namespace tarveny {

class Picture;

// Sampling a picture at fractional positions, in its sampling mode (Picture::
// SetSamplingMode). A buffer, when given, is read instead of the pixels and must hold a
// frame of the picture's size (else nothing is found). color carries the default colour in
// and the sample out; see PixelSampler for the rules.
bool SampleAt(const Picture& picture, float x, float y, Rgb& color,
              OutsideSamples outside = OutsideSamples::Skipped,
              std::span<const uint8_t> buffer = {});

// Cubic B-spline sample, falling back to SampleAt with the incoming colour near the border.
bool SampleBicubic(const Picture& picture, float x, float y, Rgb& color,
                   std::span<const uint8_t> buffer = {});

}  // namespace tarveny
