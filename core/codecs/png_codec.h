#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/codecs/decoded_image.h"
#include "core/codecs/indexed_image.h"

namespace tarveny {

// PNG files through libpng. Every call has its own library state, so calls run in
// parallel; library errors become failures and nothing is printed.
class PngCodec {
  public:
    static std::optional<ImageInfo> ReadInfo(std::span<const uint8_t> file);
    // Every colour type and depth comes out as 8-bit RGB: palettes and grey are expanded,
    // 16-bit channels keep their high byte, alpha and transparency are dropped; no gamma
    // or colour management. Fails on a damaged or cut-off file or a picture over the
    // decode limits (checked from the header, before decoding).
    static std::optional<DecodedImage> Decode(std::span<const uint8_t> file);
    // A truecolour file of width × height RGB pixels, top row first; empty on failure.
    static std::vector<uint8_t> EncodeRgb(std::span<const uint8_t> rgb, int32_t width,
                                          int32_t height);
    // A palette file of the image's depth (1, 2, 4 or 8 bits); empty on failure.
    static std::vector<uint8_t> EncodeIndexed(const IndexedImage& image);
};

}  // namespace tarveny
