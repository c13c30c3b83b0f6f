#pragma once

#include <string>
#include <string_view>

namespace tarveny {

// The case of ASCII letters, the same whatever the locale: only A-Z and a-z change, every
// other byte (those of UTF-8 sequences too) stays. Names that are compared without case
// (files, extensions, registry keys, URL schemes) go through these.

char ToLowerAscii(char character);
char ToUpperAscii(char character);
std::string ToLowerAscii(std::string_view text);

// True when the two texts are equal once both are lower-cased.
bool EqualsNoCase(std::string_view first, std::string_view second);

}  // namespace tarveny
