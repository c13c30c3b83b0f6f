#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/codecs/decoded_image.h"
#include "core/codecs/indexed_image.h"

namespace tarveny {

// Truevision TGA files. Pure code over the bytes: calls run in parallel.
class TgaCodec {
  public:
    static std::optional<ImageInfo> ReadInfo(std::span<const uint8_t> file);
    // Reads colour-mapped (8 or 16-bit indices; 15, 16, 24 or 32-bit map entries),
    // true-colour (15, 16, 24, 32 bits) and grey (8 bits, or 16 with alpha) files, plain or
    // run-length coded, from either vertical and horizontal origin; alpha is dropped. Fails
    // for a damaged or cut-off file or a size over the decode limits (checked from the
    // header, before decoding).
    static std::optional<DecodedImage> Decode(std::span<const uint8_t> file);
    // A plain true-colour file of 24 bits, bottom row first; empty on failure.
    static std::vector<uint8_t> EncodeRgb(std::span<const uint8_t> rgb, int32_t width,
                                          int32_t height);
    // A plain colour-mapped file of 8 bits with a 256-entry map of 24 bits; empty for
    // other depths or on failure.
    static std::vector<uint8_t> EncodeIndexed(const IndexedImage& image);
};

}  // namespace tarveny
