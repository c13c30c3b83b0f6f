#pragma once

#include <cstdint>
#include <vector>

#include "content/art/art_paint.h"

namespace tarveny {

inline constexpr int kTemplatePreviewWidth = 125;
inline constexpr int kTemplatePreviewHeight = 105;

// The 125 × 105 JPEG preview of a template movie: the page the editing pages show of it
// (photo 1 in its frame, with the buttons and colours), as our player renders it, fitted
// in and centred on the template's stage colour. Empty when the movie does not play.
std::vector<uint8_t> TemplatePreviewJpeg(const std::vector<uint8_t>& movie, ArtColor stageColor);

}  // namespace tarveny
