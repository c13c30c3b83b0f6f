#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "core/codecs/decoded_image.h"
#include "core/codecs/image_file_type.h"

namespace tarveny {

// The codec of each file type behind one call, for loaders that choose the type by
// extension or by the first bytes. JPEG files are decoded at full size.

// The size and frame count from the headers alone.
std::optional<ImageInfo> ReadImageInfo(ImageFileType type, std::span<const uint8_t> file);

// The decoded file; nullopt when it does not decode or memory runs out.
std::optional<DecodedImage> DecodeImage(ImageFileType type, std::span<const uint8_t> file,
                                        FrameSelection frames);

}  // namespace tarveny
