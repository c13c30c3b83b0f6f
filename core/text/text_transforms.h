#pragma once

#include <string>
#include <string_view>

namespace tarveny {

// The text without the ASCII white space (blank, tab, line breaks, vertical tab, form
// feed) at its two ends.
std::string TrimWhiteSpace(std::string_view text);

// The characters at the odd positions (1, 3, 5, ... counted from 0) followed by those at
// the even positions: "abcdef" gives "bdface". The hosting service's FTP server expects
// account passwords reordered this way. Works on whole UTF-8 characters.
std::string InterleaveOddEven(std::string_view text);

}  // namespace tarveny
