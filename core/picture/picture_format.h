#pragma once

#include <cstdint>

namespace tarveny {

class Archive;

// How a picture was stored and is to be saved: bits per pixel, a GIF's loop count and the
// JPEG quality.
struct PictureFormat {
    static constexpr int32_t kDefaultBitsPerPixel = 24;
    static constexpr int32_t kDefaultQuality = 75;

    int32_t bitsPerPixel = kDefaultBitsPerPixel;
    int32_t loopCount = 0;
    int32_t quality = kDefaultQuality;

    void Reset() { *this = PictureFormat(); }
    void CopyFrom(const PictureFormat& other) { *this = other; }
    bool Equals(const PictureFormat& other) const {
        return bitsPerPixel == other.bitsPerPixel && loopCount == other.loopCount &&
               quality == other.quality;
    }
    // The three fields as the picture record holds them: quality, loop count, bits per
    // pixel (not the order of the fields above).
    void Serialize(Archive& archive);
};

}  // namespace tarveny
