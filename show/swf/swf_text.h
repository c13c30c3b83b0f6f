#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarveny {

// The text as it goes into a placeholder of `limit` bytes: line feeds and zero bytes
// left out (a zero byte would end the string early for every reader of the movie), then
// the longest leading run of whole UTF-8 characters that fits. A character that does not
// fit ends the text, even when a later, shorter one would fit. A byte that does not
// start a well-formed UTF-8 sequence counts as a character of its own.
std::string Utf8Limited(std::string_view text, std::size_t limit);

// The text for a placeholder of `room` bytes: cut by Utf8Limited and padded with blanks
// to exactly `room` bytes, so that nothing else in the movie moves.
std::string FitPlaceholderText(std::string_view text, std::size_t room);

}  // namespace tarveny
