#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "content/art/art_paint.h"

namespace tarveny {

inline constexpr int kTemplatePreviewWidth = 125;
inline constexpr int kTemplatePreviewHeight = 105;

// The 125 × 105 JPEG preview of a template: its first slot's picture fitted in and centred
// on the template's stage colour. Empty when the picture does not decode.
std::vector<uint8_t> TemplatePreviewJpeg(std::span<const uint8_t> firstSlotJpeg, ArtColor stageColor);

}  // namespace tarveny
