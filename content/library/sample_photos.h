#pragma once

#include <cstdint>
#include <vector>

#include "content/art/vector_art.h"
#include "content/movies/template_placeholders.h"

namespace tarveny {

inline constexpr int kSamplePhotoWidth = kSlotPictureWidth;
inline constexpr int kSamplePhotoHeight = kSlotPictureHeight;

// The picture of photo slot n (1-based): a landscape of its own, with the slot's number
// in a badge, so that a template shows where each photo will go.
VectorArt SamplePhotoArt(int slot);
// The 50 slot pictures as JPEG files (JFIF), 640 × 480.
std::vector<std::vector<uint8_t>> SamplePhotoJpegs();

}  // namespace tarveny
