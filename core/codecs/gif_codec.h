#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/codecs/decoded_image.h"

namespace tarveny {

// GIF files through giflib (decoding only: pictures are never saved as GIF). Every call
// has its own decoder, so calls run in parallel; nothing is printed.
class GifCodec {
  public:
    // The logical screen size and the number of images, found by walking the records
    // without decoding any pixel. Nullopt for a damaged or cut-off file.
    static std::optional<ImageInfo> ReadInfo(std::span<const uint8_t> file);
    // The delay of each image in hundredths of a second (0 without a graphic control
    // extension), found by the same walk.
    static std::optional<std::vector<int32_t>> ReadDelays(std::span<const uint8_t> file);
    // The frames composed on the logical screen as a viewer shows them: each image drawn
    // at its offset, transparent pixels left alone, and the previous image's disposal
    // (restore to background or to the previous picture) applied first, since optimised
    // files store only the rectangle that changes. The screen starts in the background
    // colour of the global colour table (black without one). Delays and the loop count of
    // the NETSCAPE2.0 extension come with the frames. Fails on a damaged or cut-off file,
    // an image without a colour table, or sizes over the decode limits.
    static std::optional<DecodedImage> Decode(std::span<const uint8_t> file, FrameSelection frames);
};

}  // namespace tarveny
