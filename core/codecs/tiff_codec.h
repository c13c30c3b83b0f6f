#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/codecs/decoded_image.h"

namespace tarveny {

// TIFF files through libtiff. Every call opens its own handle over the bytes in memory, so
// calls run in parallel; libtiff's messages are silenced (its process-wide handlers are
// set once, and each handle has its own) and errors become failures.
class TiffCodec {
  public:
    // The largest page width and the largest page height, and the page count, from the
    // directories alone.
    static std::optional<ImageInfo> ReadInfo(std::span<const uint8_t> file);
    // Every page (or the first only) as one frame on a canvas of the largest page size:
    // each page decoded once, through libtiff's RGBA reader (every photometric and
    // orientation), placed at the top left, black outside a smaller page. A later page
    // that does not decode stays black; a first page that does not decode fails the
    // file. Delays are 20, the loop count 0.
    static std::optional<DecodedImage> Decode(std::span<const uint8_t> file, FrameSelection frames);
    // A multi-page file, one page a frame: 8-bit RGB, LZW, top row first. frames holds
    // pageCount blocks of width × height × 3 bytes one after the other. Empty on failure.
    static std::vector<uint8_t> EncodePages(std::span<const uint8_t> frames, int32_t width,
                                            int32_t height, int32_t pageCount);
};

}  // namespace tarveny
