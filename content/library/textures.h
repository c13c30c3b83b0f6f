#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarveny {

inline constexpr int kTextureSize = 256;

struct Texture {
    std::string name;  // the file title in Library/Textures
    std::vector<uint8_t> jpeg;
};

// Default (soft paper) and four more: Canvas, Linen, Marble, Wood. Each 256 × 256 and
// seamless: its right edge continues into its left and its bottom into its top.
std::vector<Texture> LibraryTextures();

}  // namespace tarveny
