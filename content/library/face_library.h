#pragma once

#include <cstdint>
#include <vector>

namespace tarveny {

inline constexpr int kFaceSize = 240;

// The FaceLibrary's pictures: eight cartoon portraits, 240 × 240 JPEG files, each on a
// soft background of its own.
std::vector<std::vector<uint8_t>> FaceLibraryJpegs();

}  // namespace tarveny
