/*
 * Two read-only tests of a movie position, one for placeholder text and one for a tag, each
 * refusing a position outside the movie before looking at its bytes.
 */
#include "show/swf/swf_place_check.h"

#include <algorithm>
#include <string_view>

#include "core/swf/swf_bit_reader.h"
#include "show/swf/swf_tag_locator.h"

namespace tarveny {
namespace {

bool StartsWith(std::span<const uint8_t> bytes, std::string_view prefix) {
    // The size test must come first, since std::equal gets no end for bytes and would read past a
    // short rest.
    return bytes.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), bytes.begin(),
                      [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; });
}

}  // namespace

bool IsPlaceholderAt(std::span<const uint8_t> movie, int32_t position) {
    if (position < 0 || static_cast<std::size_t>(position) >= movie.size()) {
        return false;
    }
    const auto rest = movie.subspan(static_cast<std::size_t>(position));
    if (!StartsWith(rest, "**kvtext(") && !StartsWith(rest, "**kvvar(")) {
        return false;
    }
    // Neither prefix contains a zero, so searching from the placeholder's start can only find one
    // after it.
    return std::find(rest.begin(), rest.end(), uint8_t{0}) != rest.end();
}

bool IsTagAt(std::span<const uint8_t> movie, int32_t position, SwfTagCode code) {
    if (position < 0 || static_cast<std::size_t>(position) >= movie.size()) {
        return false;
    }
    SwfBitReader reader(movie, static_cast<std::size_t>(position));
    const auto tag = ReadTagExtent(reader);
    return tag && tag->code == code;
}

}  // namespace tarveny
