#pragma once

#include <string>
#include <string_view>

namespace tarveny {

enum class BlankRule { Keep = 1, Replace };
enum class PageExtensionRule { Keep = 1, Replace };

// A name made safe for a file or folder: the text trimmed at both ends, then every
// character other than an ASCII letter or digit, one of "$%'-_@~`!(){}" and (with
// BlankRule::Keep) a blank, replaced by "_". A non-ASCII character becomes one "_".
// The result may be empty.
std::string MakeValidFileName(std::string_view text, BlankRule blanks);

// A name made safe for a web server: the text trimmed at both ends, then every character
// other than an ASCII letter or digit replaced by "_". With PageExtensionRule::Keep the
// dot of a final ".html" or ".htm" extension (in any letter case) stays.
std::string MakeWebFileName(std::string_view text, PageExtensionRule pageExtension);

}  // namespace tarveny
