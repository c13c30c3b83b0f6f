#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "core/codecs/decoded_image.h"

namespace tarveny {

// Reads BMP files of every kind in use: OS/2 and Windows headers (12 to 124 bytes), 1, 2,
// 4, 8, 16, 24 and 32 bits, RLE4 and RLE8, bit-field masks, rows bottom up or top down.
// Files are written by BmpFile. Pure code over the bytes: calls run in parallel.
class BmpCodec {
  public:
    // The size from the headers; nullopt for a file that is not a readable BMP.
    static std::optional<ImageInfo> ReadInfo(std::span<const uint8_t> file);
    // The picture, upright. Palette indices past the palette and pixels an RLE stream
    // skips are black; alpha is dropped. Fails for a damaged or cut-off file, an
    // unsupported depth or compression, or a size over the decode limits (checked from
    // the headers, before decoding).
    static std::optional<DecodedImage> Decode(std::span<const uint8_t> file);
};

}  // namespace tarveny
