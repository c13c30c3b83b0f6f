/*
 * Checks a palette picture held as one byte a pixel and packs its indices into the rows a file
 * stores. PackRows tests neither the sizes nor the index values, so IsValid must hold before it is
 * called.
 */
#include "core/codecs/indexed_image.h"

#include <algorithm>

#include "core/picture/picture_limits.h"
#include "core/picture/pixel_rows.h"

namespace tarveny {

bool IndexedImage::IsValid() const {
    const bool knownDepth =
        bitsPerPixel == 1 || bitsPerPixel == 2 || bitsPerPixel == 4 || bitsPerPixel == 8;
    // The depth is tested first, so the shift only sees 1, 2, 4 or 8.
    if (!knownDepth || !IsPictureSizeAllowed(width, height) ||
        palette.size() != (std::size_t{1} << bitsPerPixel) ||
        indices.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return false;
    }
    return std::all_of(indices.begin(), indices.end(),
                       [this](uint8_t index) { return index < palette.size(); });
}

std::size_t IndexedImage::MinimalRowLength() const {
    // Rounds up to whole bytes: 10 pixels of 1 bit give 17 / 8 = 2.
    return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel) + 7) / 8;
}

std::vector<uint8_t> IndexedImage::PackRows(std::size_t rowLength) const {
    // The vector starts zeroed, which leaves the padding after each row's last index zero.
    std::vector<uint8_t> packed(rowLength * static_cast<std::size_t>(height));
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* source = &indices[static_cast<std::size_t>(y) * width];
        uint8_t* row = &packed[static_cast<std::size_t>(y) * rowLength];
        for (int32_t x = 0; x < width; ++x) {
            WritePackedIndex(row, x, bitsPerPixel, source[x]);
        }
    }
    return packed;
}

}  // namespace tarveny
