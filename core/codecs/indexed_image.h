#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/color/color_ref.h"

namespace tarveny {

// A picture reduced to a palette, as the writers of 1 to 8 bits a pixel take it.
struct IndexedImage {
    int32_t width = 0;
    int32_t height = 0;
    // 1, 2, 4 or 8.
    int32_t bitsPerPixel = 8;
    // One palette index a pixel (one byte each, unpacked), top row first.
    std::vector<uint8_t> indices;
    // 2^bitsPerPixel colours.
    std::vector<Rgb> palette;

    // True when the indices hold the size, the palette holds 2^bits colours and every
    // index is inside it.
    bool IsValid() const;
    // Bytes of a row with the indices packed: (width × bits + 7) / 8.
    std::size_t MinimalRowLength() const;
    // The indices packed from the high bits of each byte, rows top first, each row
    // rowLength bytes (at least MinimalRowLength(); the rest zero).
    std::vector<uint8_t> PackRows(std::size_t rowLength) const;
};

}  // namespace tarveny
