#pragma once

#include <cstdint>

#include "core/picture/picture_limits.h"

namespace tarveny {

// Limits every decoder applies to sizes read from a file's headers, before allocating.
//
// One frame may hold at most 100 million pixels (300 MB of pixels), below the picture's own
// 32-bit block limit; a larger picture is refused as a damaged file would be.
inline constexpr int64_t kMaxDecodedPixels = 100'000'000;
// All frames of one file together, so that a small file declaring thousands of frames on a
// large logical screen cannot ask for more memory than one largest frame and a third.
inline constexpr int64_t kMaxDecodedBytes = 400'000'000;

constexpr bool IsDecodableSize(int64_t width, int64_t height) {
    return IsPictureSizeAllowed(width, height) && width * height <= kMaxDecodedPixels;
}

// True when frameCount frames of width × height fit kMaxDecodedBytes.
constexpr bool AreDecodableFrames(int64_t frameCount, int64_t width, int64_t height) {
    return frameCount >= 1 && IsDecodableSize(width, height) &&
           frameCount <= kMaxDecodedBytes / (width * height * 3);
}

}  // namespace tarveny
