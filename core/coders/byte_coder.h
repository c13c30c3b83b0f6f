#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tarveny {

// The byte coder: an obfuscation of the show and template movies, the music inside music
// bundles and the account file. Coded byte i = plain byte i minus data key byte (i mod 32),
// modulo 256; no header, no length, no check value, so the coded form is exactly as long
// as the plain one. The key comes from BuildDataKey() on every call.
std::vector<uint8_t> EncodeBytes(std::span<const uint8_t> plain);
std::vector<uint8_t> DecodeBytes(std::span<const uint8_t> coded);

}  // namespace tarveny
