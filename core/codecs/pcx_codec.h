#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/codecs/decoded_image.h"
#include "core/codecs/indexed_image.h"

namespace tarveny {

// ZSoft PCX files. Pure code over the bytes: calls run in parallel.
class PcxCodec {
  public:
    static std::optional<ImageInfo> ReadInfo(std::span<const uint8_t> file);
    // Reads 1 bit in 1 to 4 planes (2 and 16 colours), 2 and 4 bits in one plane, 8 bits
    // with the 256-colour palette at the end of the file, and 8 bits in 3 or 4 planes (RGB,
    // alpha dropped); run-length coded or plain. Fails for a damaged or cut-off file or a
    // size over the decode limits (checked from the header, before decoding).
    static std::optional<DecodedImage> Decode(std::span<const uint8_t> file);
    // A run-length coded file of three 8-bit planes; empty on failure.
    static std::vector<uint8_t> EncodeRgb(std::span<const uint8_t> rgb, int32_t width,
                                          int32_t height);
    // A run-length coded file of 1 bit (palette in the header) or 8 bits (palette at the
    // end); empty for other depths or on failure.
    static std::vector<uint8_t> EncodeIndexed(const IndexedImage& image);
};

}  // namespace tarveny
