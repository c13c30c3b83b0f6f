#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tarveny {

class Picture;

// Device-independent bitmaps: a 40-byte BITMAPINFOHEADER, the colour table (1 << bits
// entries of 4 bytes up to 8 bits a pixel, none above) and the rows, bottom row first,
// padded to 4 bytes. The program makes only uncompressed 24-bit ones (BI_RGB).

// The picture's current frame as a 24-bit bitmap (blue, green, red); empty without pixels.
std::vector<uint8_t> BitmapToDib(const Picture& picture);

// The BMP file image of a bitmap: the 14-byte file header ("BM", the file size, the offset
// of the pixel data after the header and colour table) and the bitmap. Empty when the
// bitmap is shorter than its header and colour table say.
std::vector<uint8_t> DibToBmpMemory(std::span<const uint8_t> dib);

// Writes that image to a file (safely: an old file stays whole when writing fails).
bool DibToBmpFile(const std::string& path, std::span<const uint8_t> dib);

}  // namespace tarveny
