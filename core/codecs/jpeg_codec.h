#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/codecs/decoded_image.h"

namespace tarveny {

// How a JPEG is decoded. libjpeg-turbo scales while it decodes (the inverse DCT of each
// block yields N/8 of its pixels), which costs a fraction of a full decode.
struct JpegDecodeOptions {
    // N of the scale N/8, 1 to 8.
    int scaleEighths = 8;
    // Fast: the fast integer inverse DCT and plain chroma upsampling, for thumbnails.
    enum class Quality { Accurate = 1, Fast } quality = Quality::Accurate;
};

// JPEG files through libjpeg-turbo. Every call has its own decoder state, so calls run in
// parallel; library errors become failures and nothing is printed.
class JpegCodec {
  public:
    // The size from the frame header; nullopt when the headers cannot be read.
    static std::optional<ImageInfo> ReadInfo(std::span<const uint8_t> file);
    // One frame at the scaled size (ScaledSize). Grey, YCbCr, RGB, CMYK and YCCK files all
    // come out as RGB; no colour management and no EXIF orientation. Fails on a damaged
    // or cut-off file, a picture over the decode limits (checked at its full size, before
    // decoding) or a progressive file of more than 500 scans.
    static std::optional<DecodedImage> Decode(std::span<const uint8_t> file,
                                              const JpegDecodeOptions& options = {});
    // A baseline JFIF file with 4:2:0 chroma (what the movies embed) of width × height
    // RGB pixels, top row first; quality is limited to 0..100. Empty when the pixels do
    // not hold the size or encoding fails.
    static std::vector<uint8_t> Encode(std::span<const uint8_t> rgb, int32_t width, int32_t height,
                                       int quality);

    // The size libjpeg gives one side decoded at N/8: the side × N / 8 rounded up.
    static int64_t ScaledSide(int64_t side, int scaleEighths);
    // The smallest N/8 (1..8) whose scaled size covers the target both ways; 8 when even
    // the full size does not.
    static int ChooseScaleEighths(int32_t width, int32_t height, int32_t targetWidth,
                                  int32_t targetHeight);
};

}  // namespace tarveny
