#pragma once

#include <cstdint>
#include <vector>

#include "core/picture/picture.h"
#include "platform/msvc_random.h"

namespace tarveny::test {

// A block of width × height pixels of noise; each seed gives its own block.
inline std::vector<uint8_t> NoisePixels(int32_t width, int32_t height, uint32_t seed) {
    MsvcRandom random(seed);
    std::vector<uint8_t> block(static_cast<std::size_t>(width) * height * 3);
    for (uint8_t& byte : block) {
        byte = static_cast<uint8_t>(random.Next());
    }
    return block;
}

// The pixels in a bitmap file's order (blue, green, red, bottom row first), made pixel by
// pixel: the reference the row conversions are checked against.
inline std::vector<uint8_t> BitmapOrderOf(const std::vector<uint8_t>& rgb, int32_t width,
                                          int32_t height) {
    std::vector<uint8_t> bitmap;
    bitmap.reserve(rgb.size());
    for (int32_t y = height - 1; y >= 0; --y) {
        for (int32_t x = 0; x < width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
            bitmap.insert(bitmap.end(), {rgb[at + 2], rgb[at + 1], rgb[at]});
        }
    }
    return bitmap;
}

// Makes the picture an animation of frameCount frames: frame i is NoisePixels(…, i + 1)
// with a delay of 10 × (i + 1); frame 0 is current.
inline void MakeAnimation(Picture& picture, int32_t width, int32_t height, int32_t frameCount) {
    picture.SetPixels(NoisePixels(width, height, 1), width, height);
    for (int32_t i = 1; i < frameCount; ++i) {
        picture.DuplicateLastFrame();
    }
    for (int32_t i = 0; i < frameCount; ++i) {
        const auto frame = NoisePixels(width, height, static_cast<uint32_t>(i + 1));
        std::copy(frame.begin(), frame.end(), picture.GetFramePixels(i));
        picture.GetFrameInfo(i)->delay = 10 * (i + 1);
    }
    picture.SelectFrame(0);
}

// The bytes of frame i of an animated picture (or of the pixels of a still one).
inline std::vector<uint8_t> FrameBytes(const Picture& picture, int32_t index) {
    const uint8_t* start = picture.GetFramePixels(index);
    const std::size_t size = static_cast<std::size_t>(picture.GetWidth()) * picture.GetHeight() * 3;
    return start == nullptr ? std::vector<uint8_t>() : std::vector<uint8_t>(start, start + size);
}

inline std::vector<uint8_t> PixelBytes(const Picture& picture) {
    const uint8_t* start = picture.GetPixels();
    return start == nullptr ? std::vector<uint8_t>()
                            : std::vector<uint8_t>(start, start + picture.GetPixelsSize());
}

}  // namespace tarveny::test
