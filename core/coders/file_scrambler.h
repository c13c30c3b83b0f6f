#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarveny {

// The file scrambler: the obfuscation of template files (.afc), component and clip-art
// bundles (.kvc) and music bundles (.ac3). Scrambled form, little-endian:
//   [marker 9871 as 32 bits][body], body byte i = plain byte i + table byte (i mod k),
// where n is the plain length and k = 32 + (n mod 32): only the first k bytes of the file
// key table (BuildFileKeyTable(), read on every call) are used.

inline constexpr uint32_t kScrambledFileMarker = 9871;
inline constexpr std::size_t kScrambledMarkerLength = 4;

std::vector<uint8_t> ScrambleBytes(std::span<const uint8_t> plain);

// Nothing when the bytes are shorter than the marker or do not begin with it.
std::optional<std::vector<uint8_t>> UnscrambleBytes(std::span<const uint8_t> scrambled);

// Read the whole source first, then write the target through a SafeFileWriter, so the two
// paths may be the same file and a failure leaves an existing target untouched. False when
// the source cannot be read, is not scrambled (UnscrambleFile), or the target cannot be
// written; nothing is written then.
bool ScrambleFile(const std::string& plainPath, const std::string& scrambledPath);
bool UnscrambleFile(const std::string& scrambledPath, const std::string& plainPath);

}  // namespace tarveny
