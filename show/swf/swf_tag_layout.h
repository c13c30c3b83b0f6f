#pragma once

#include <cstddef>

namespace tarveny {

// Fixed parts of the tag bodies that SwfReplacer reads and writes.

// A character id, at the start of every definition tag's body.
inline constexpr std::size_t kSwfIdBytes = 2;
// DefineSound: id, flags, sample count (32 bits) and seek samples (16 bits) before the data.
inline constexpr std::size_t kSwfSoundPrefixBytes = 9;

}  // namespace tarveny
