#pragma once

#include <cstdint>
#include <span>

#include "authoring/swf/swf_tag.h"
#include "core/swf/swf_lossless_format.h"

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

// The JPEG of a DefineBits tag and the movie's one JPEGTables tag: a JPEG file is split
// into the two with SplitJpegTables (core/swf). The tables tag must precede every
// DefineBits. Both take the bytes as given and always the long header.
SwfTag JpegTables(std::span<const uint8_t> tables);
SwfTag DefineBits(uint16_t id, std::span<const uint8_t> image);

// DefineBitsJPEG3: a JPEG file (with a JFIF start) and its alpha plane, one byte per
// pixel, top row first, zlib-compressed after the JPEG. The JPEG's colours are taken as
// they are, not multiplied by alpha. Throws std::invalid_argument for bytes without a
// JFIF start, an empty alpha plane, or id 0; the alpha plane's size is the caller's to
// match with the JPEG's.
SwfTag DefineBitsJpeg3(uint16_t id, std::span<const uint8_t> jpeg, std::span<const uint8_t> alpha);

// Pixels for the lossless bitmap tags: rows top to bottom, each pixel 0xAARRGGBB.
struct SwfArgbPixels {
    uint16_t width = 0;
    uint16_t height = 0;
    std::span<const uint32_t> pixels;  // width * height of them
};

// DefineBitsLossless (alpha ignored), zlib-compressed. ColorMapped takes the colours in
// the order they first appear and throws std::invalid_argument for more than 256; Rgb15
// keeps the top 5 bits of each channel.
SwfTag DefineBitsLossless(uint16_t id, const SwfArgbPixels& bitmap,
                          SwfLosslessFormat format = SwfLosslessFormat::Argb32);
// DefineBitsLossless2, with alpha; the colours are stored premultiplied by alpha, as the
// format wants. Rgb15 has no alpha and throws std::invalid_argument.
SwfTag DefineBitsLossless2(uint16_t id, const SwfArgbPixels& bitmap,
                           SwfLosslessFormat format = SwfLosslessFormat::Argb32);

}  // namespace tarveny
