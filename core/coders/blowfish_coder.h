#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tarveny {

// The block coder of the movie data in older show and template files: an obfuscation with
// the built-in data key (BuildDataKey()) as Blowfish key, ECB mode, zero initial vector.
// Coded form: the blocks of [4-byte little-endian data length][data][zeros up to a whole
// number of 8-byte blocks].

// Throws std::length_error for data too long for the 32-bit length field.
std::vector<uint8_t> EncryptBytes(std::span<const uint8_t> plain);

// Nullopt when the coded buffer is empty or not a whole number of 8-byte blocks, or when
// the stated length is larger than the deciphered bytes after it. Never throws for what
// the buffer holds: it is outside data.
std::optional<std::vector<uint8_t>> DecryptBytes(std::span<const uint8_t> coded);

}  // namespace tarveny
