#pragma once

#include <cstdint>
#include <vector>

namespace tarveny {

class CDC;

// The rectangle (0, 0, width, height) of the context as a 24-bit BMP file image in bytes.
// False, bytes untouched, for an empty size or a context whose pixels cannot be read.
bool CaptureDcToMemory(const CDC& dc, int32_t width, int32_t height, std::vector<uint8_t>& bytes);

}  // namespace tarveny
