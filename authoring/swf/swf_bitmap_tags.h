#pragma once

#include <cstdint>
#include <span>

#include "authoring/swf/swf_tag.h"

namespace tarveny {

class Picture;

// DefineBitsJPEG2 in its plain form: the id, then the JPEG file's bytes. The bytes must
// begin with a JFIF start (FF D8 FF E0), which is what the rewriter's scan looks for;
// anything else throws std::invalid_argument. Always the long header.
SwfTag DefineBitsJpeg2(uint16_t id, std::span<const uint8_t> jpeg);
// DefineBitsJPEG2 of a picture's current pixels, encoded as the rewriter embeds photos
// (baseline 4:2:0) at a quality of 0 to 100. Throws std::invalid_argument for a picture
// without pixels.
SwfTag DefineBitsJpeg2(uint16_t id, const Picture& picture, int32_t quality);

// Pixels for the lossless bitmap tags: rows top to bottom, each pixel 0xAARRGGBB.
struct SwfArgbPixels {
    uint16_t width = 0;
    uint16_t height = 0;
    std::span<const uint32_t> pixels;  // width * height of them
};

// DefineBitsLossless, format 5 (32-bit pixels, alpha ignored), zlib-compressed.
SwfTag DefineBitsLossless(uint16_t id, const SwfArgbPixels& bitmap);
// DefineBitsLossless2, format 5 with alpha; the colours are stored premultiplied by
// alpha, as the format wants.
SwfTag DefineBitsLossless2(uint16_t id, const SwfArgbPixels& bitmap);

}  // namespace tarveny
