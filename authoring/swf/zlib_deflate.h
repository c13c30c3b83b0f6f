#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tarveny {

// The bytes as a zlib stream at level 9, as CWS movies and lossless bitmaps store them.
// Throws std::runtime_error when zlib fails.
std::vector<uint8_t> DeflateWithZlib(std::span<const uint8_t> bytes);

}  // namespace tarveny
