#pragma once

#include <cstdint>

namespace tarveny {

// The largest pixel block of one frame, in bytes. The picture record and the bitmap
// headers store sizes in signed 32 bits, so width × height × 3 must fit in them.
inline constexpr int64_t kMaxPictureBytes = 0x7FFFFFFF;

// True for a picture of at least one pixel whose block fits kMaxPictureBytes. Sizes from
// outside data are checked with this before anything is allocated.
constexpr bool IsPictureSizeAllowed(int64_t width, int64_t height) {
    return width >= 1 && height >= 1 && width <= kMaxPictureBytes && height <= kMaxPictureBytes &&
           width * height <= kMaxPictureBytes / 3;
}

}  // namespace tarveny
