#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace tarveny {

enum class ImageFileType { Jpeg = 1, Png, Gif, Tiff, Bmp, Pcx, Tga };

// The type of a picture file by its first bytes: JPEG, PNG, GIF, TIFF and BMP have
// signatures; PCX and TGA have none and are known only by their extension.
std::optional<ImageFileType> RecogniseImageFileType(std::span<const uint8_t> file);

}  // namespace tarveny
