#pragma once

#include <cstdint>
#include <vector>

#include "content/art/vector_art.h"

namespace tarveny {

inline constexpr int kThumbnailWidth = 80;
inline constexpr int kThumbnailHeight = 65;

// The 80 × 65 JPEG of a bundle entry: the art fitted in with a small margin, on a pale
// background that white art still stands out from.
std::vector<uint8_t> ThumbnailJpeg(const VectorArt& art);

}  // namespace tarveny
