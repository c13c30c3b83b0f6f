#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/color/color_ref.h"

namespace tarveny {

// Which frames a decoder delivers: the first frame (page) only, or all of them.
enum class FrameSelection { FirstOnly = 1, All };

// What a decoder reads from a file's headers alone, before any pixel is decoded.
struct ImageInfo {
    int32_t width = 0;
    int32_t height = 0;
    // Frames of a GIF, pages of a TIFF, 1 for every other format.
    int32_t frameCount = 0;
};

// A decoded picture file in the picture's own layout: every frame is width × height × 3
// bytes, red, green, blue, top row first, rows unpadded. All frames share the size: GIF
// frames are composed on the logical screen, TIFF pages placed on a canvas of the largest
// page size. Alpha is dropped and 16-bit channels are reduced to 8 bits.
struct DecodedImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<std::vector<uint8_t>> frames;
    // One delay a frame, in hundredths of a second.
    std::vector<int32_t> delays;
    // A GIF's loop count (0 loops forever or is absent), 0 for other formats.
    int32_t loopCount = 0;
};

// Writes a colour into a pixel of the layout above.
inline void StorePixel(uint8_t* pixel, Rgb color) {
    pixel[0] = color.red;
    pixel[1] = color.green;
    pixel[2] = color.blue;
}

// A decoded file of one frame.
inline DecodedImage MakeStillImage(int32_t width, int32_t height, std::vector<uint8_t> rgb) {
    DecodedImage image;
    image.width = width;
    image.height = height;
    image.frames.push_back(std::move(rgb));
    image.delays.push_back(0);
    return image;
}

}  // namespace tarveny
