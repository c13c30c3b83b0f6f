#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tarveny {

struct KeptRgbRows;

// Writes a packed bitmap as a baseline JPEG file of the quality (0..100) through core's
// encoder. `error` is emptied, then on failure names the reason: "Invalid input data" (a
// quality out of range, an empty path, a block shorter than its header, table and rows),
// "Invalid bitmap bit count", "Cannot open " + path, or "Cannot write " + path (a full
// disc; the part written is removed). Nothing is written unless the rows converted.
//
// With `kept` the encoder works on differences between frames: empty kept rows are made
// for the bitmap's rows and the frame is written plain; later frames of the same size are
// written as their difference to the frame before (DibToRgbRows).
bool WriteDibAsJpeg(std::span<const uint8_t> dib, int32_t quality, const std::string& path,
                    std::string& error, KeptRgbRows* kept = nullptr);

// Writes a packed bitmap as a BMP file: the 14-byte file header, then the bitmap.
bool WriteDibAsBmp(const std::string& path, std::span<const uint8_t> dib);

}  // namespace tarveny
