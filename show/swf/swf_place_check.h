#pragma once

#include <cstdint>
#include <span>

#include "core/swf/swf_tag_code.h"

namespace tarveny {

// Checks that a position an item keeps still points at its kind of place in a movie, so
// that a damaged or mismatched item is left out of a build instead of overwriting bytes
// that are not its own.

// A "**kvtext(" or "**kvvar(" placeholder starts at the position, with a zero byte after
// it inside the movie.
bool IsPlaceholderAt(std::span<const uint8_t> movie, int32_t position);
// A tag of the code starts at the position and lies whole inside the movie.
bool IsTagAt(std::span<const uint8_t> movie, int32_t position, SwfTagCode code);

}  // namespace tarveny
