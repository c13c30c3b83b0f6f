#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tarveny {

// The layout of a packed device-independent bitmap: a BITMAPINFOHEADER of at least 40
// bytes, its colour table and the rows, bottom row first, each padded to 4 bytes.
struct DibLayout {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitCount = 0;
    uint64_t headerSize = 0;
    // Colour table entries (blue, green, red, spare) before the rows; 0 above 8 bits.
    uint32_t paletteEntries = 0;
    uint64_t rowStride = 0;
    uint64_t pixelOffset = 0;
};

// Whether a bit count is one the converters take: 1, 4, 8, 16 (5-5-5), 24 or 32.
bool IsConvertibleBitCount(int32_t bitCount);

// Reads and checks the layout: a positive size, no compression, and a block long enough for
// header, table and rows (sizes in 64 bits). False with "Invalid input data" otherwise, or
// "Invalid bitmap bit count" for a depth the converters do not take.
bool ReadDibLayout(std::span<const uint8_t> dib, DibLayout& layout, std::string& error);

// The rows a movie encoder keeps between frames of the same size, one R, G, B row each.
struct KeptRgbRows {
    std::vector<std::vector<uint8_t>> rows;
    int32_t Count() const { return static_cast<int32_t>(rows.size()); }
};

// Converts the bitmap into R, G, B rows, top row first, width × 3 bytes each, into `rgb`
// (resized). Palette depths look each index up (an index past the table is black); 16-bit
// pixels are 5-5-5 with blue in the low bits, a 5-bit value v becoming 0, 255 or v × 8 + 8.
// With kept rows (as many as the bitmap has, each of its width) every converted pixel is
// kept and the output holds the difference to the pixel kept before, byte by byte modulo
// 256; on the first frame it holds the plain pixel. False with the reason as
// ReadDibLayout gives it, or "Invalid input data" for kept rows of another size.
bool DibToRgbRows(std::span<const uint8_t> dib, std::vector<uint8_t>& rgb, std::string& error,
                  KeptRgbRows* kept = nullptr, bool firstFrame = true);

}  // namespace tarveny
