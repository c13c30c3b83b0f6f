#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "core/codecs/decoded_image.h"

namespace tarveny {

// Why a BMP file gives no picture.
enum class BmpRefusal : uint8_t {
    HeadersCutOff = 1,
    // Not a BMP we read: signature, header size, size (also over the decode limits),
    // depth, or a data offset inside the headers.
    NotABmp,
    // A compression we do not read (JPEG or PNG inside, OS/2 Huffman, RLE of a depth it
    // does not fit).
    Compressed,
    // The pixel data ends (or starts) past the end of the file.
    PixelsCutOff,
};

// The one BMP reader, for every kind in use: OS/2 and Windows headers (12 to 124 bytes),
// 1, 2, 4, 8, 16, 24 and 32 bits, RLE4 and RLE8, bit-field masks, rows bottom up or top
// down. Files are written by BmpFile. Pure code over the bytes: calls run in parallel.
class BmpCodec {
  public:
    struct Reading {
        std::optional<DecodedImage> image;
        BmpRefusal refusal{};  // without an image
    };

    // The size from the headers; nullopt for a file that is not a readable BMP.
    static std::optional<ImageInfo> ReadInfo(std::span<const uint8_t> file);
    // The picture, upright. Palette indices past the palette and pixels an RLE stream
    // skips are black, and only the palette entries that lie before the pixel data count;
    // the last row may lack its padding; alpha is dropped. Fails for a damaged or cut-off
    // file, an unsupported depth or compression, or a size over the decode limits
    // (checked from the headers, before decoding).
    static std::optional<DecodedImage> Decode(std::span<const uint8_t> file);
    // The same, with the reason when there is no picture.
    static Reading Read(std::span<const uint8_t> file);
    // The same picture into the caller's raster of 0xFFRRGGBB values (opaque 32-bit
    // pixels, what drawing takes as it is): row y starts at target[y × stride], stride in
    // pixels. The caller has the size from ReadInfo; false, and nothing written, when the
    // file is not width × height, when Decode would fail or when the raster is too small.
    // A 24-bit file goes from its rows into the raster in one pass.
    static bool DecodeXrgb(std::span<const uint8_t> file, int32_t width, int32_t height,
                           std::span<uint32_t> target, int64_t stride);
};

}  // namespace tarveny
