/*
 * Converts the plain RGB pixels into new buffers with another channel order or depth, leaving the
 * picture unchanged. Each copy is sized from the pixel bytes, so a picture without plain pixels
 * gives an empty one.
 */
#include "core/picture/picture.h"

namespace tarveny {

std::vector<uint8_t> Picture::CreateBgraCopy() const {
    std::vector<uint8_t> scratch;
    const auto rgb = PlainPixels(scratch);
    std::vector<uint8_t> copy(rgb.size() / 3 * 4);
    for (std::size_t from = 0, to = 0; from < rgb.size(); from += 3, to += 4) {
        copy[to] = rgb[from + 2];
        copy[to + 1] = rgb[from + 1];
        copy[to + 2] = rgb[from];
        copy[to + 3] = 255;
    }
    return copy;
}

std::vector<uint8_t> Picture::CreateBgrCopy() const {
    std::vector<uint8_t> scratch;
    const auto rgb = PlainPixels(scratch);
    std::vector<uint8_t> copy(rgb.size());
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
        copy[i] = rgb[i + 2];
        copy[i + 1] = rgb[i + 1];
        copy[i + 2] = rgb[i];
    }
    return copy;
}

std::vector<uint16_t> Picture::CreateRgb16Copy() const {
    std::vector<uint8_t> scratch;
    const auto rgb = PlainPixels(scratch);
    std::vector<uint16_t> copy(rgb.size() / 3);
    for (std::size_t from = 0, to = 0; from < rgb.size(); from += 3, ++to) {
        // Each channel keeps its top 5 bits; green lands in bits 6 to 10 and bit 5 stays zero, so
        // white (255, 255, 255) becomes 0xFFDF.
        copy[to] = static_cast<uint16_t>(((rgb[from] >> 3) << 11) | ((rgb[from + 1] >> 3) << 6) |
                                         (rgb[from + 2] >> 3));
    }
    return copy;
}

}  // namespace tarveny
