/*
 * Changes and compares letter case by plain byte ranges, without the locale-dependent C functions.
 */
#include "platform/ascii_case.h"

#include <algorithm>

namespace tarveny {

char ToLowerAscii(char character) {
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
}

char ToUpperAscii(char character) {
    return character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A') : character;
}

std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    // The lambda picks the char overload; the bare name would be ambiguous here.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return ToLowerAscii(c); });
    return lower;
}

// Texts of different length are unequal at once, and no lower-cased copies are made.
bool EqualsNoCase(std::string_view first, std::string_view second) {
    return std::ranges::equal(first, second,
                              [](char a, char b) { return ToLowerAscii(a) == ToLowerAscii(b); });
}

}  // namespace tarveny
