/*
 * Reads the colour of one pixel and tells which file extensions can hold several frames.
 */
#include "core/picture/picture.h"

namespace tarveny {
namespace {

constexpr ColorRef kWhite = 0xFFFFFF;

}  // namespace

ColorRef Picture::GetPixelColor(int32_t x, int32_t y) const {
    if (!HasPixels() || x < 0 || y < 0 || x >= width_ || y >= height_) {
        return kWhite;
    }
    // A packed picture is unpacked whole on each call.
    std::vector<uint8_t> scratch;
    const std::span<const uint8_t> pixels = PlainPixels(scratch);
    // Three bytes per pixel, row by row: with width 10, x 2 and y 1 this is (10 + 2) × 3 = 36.
    const std::size_t offset =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
    // Also catches the empty span left by a failed unpack.
    if (offset + 3 > pixels.size()) {
        return kWhite;
    }
    return MakeColorRef(pixels[offset], pixels[offset + 1], pixels[offset + 2]);
}

bool Picture::IsMultiFrameExtension(std::string_view extension) {
    return extension == "gif" || extension == "tif" || extension == "tiff";
}

}  // namespace tarveny
