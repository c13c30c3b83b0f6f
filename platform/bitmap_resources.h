#pragma once

#include <cstdint>
#include <vector>

namespace tarveny {

// The program's bitmaps by id: the Qt resources ":/bitmaps/<id>.png", built from
// resources/bitmaps/<id>.png.

// Replaces the bytes with the PNG file of the bitmap; false (bytes untouched) when the
// program has no bitmap of that id.
bool ReadBitmapResource(int id, std::vector<uint8_t>& bytes);

}  // namespace tarveny
