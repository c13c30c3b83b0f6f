#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarveny {

// Texts are UTF-8. The helpers below let the character-based text functions work on
// whole characters, so a non-ASCII letter is never cut in the middle.

// The number of bytes of the character that starts at `position` (which must lie inside
// the text): the length of a well-formed UTF-8 sequence, or 1 for a byte that does not
// start one, so that damaged text is still walked byte by byte.
size_t Utf8CharacterLength(std::string_view text, size_t position);

// The text cut into its characters, each as its own UTF-8 piece (see Utf8CharacterLength).
std::vector<std::string_view> SplitUtf8Characters(std::string_view text);

// The first `count` characters of the text (all of it when it has fewer).
std::string FirstUtf8Characters(std::string_view text, size_t count);

// Appends a code point (up to U+10FFFF) as its UTF-8 sequence.
void AppendUtf8(std::string& text, uint32_t codePoint);

// A wide-character copy of the text; a byte that does not start a well-formed sequence
// becomes U+FFFD. The caller owns the result like any string value.
std::wstring ToWideString(std::string_view text);

// Single-byte Windows-1252 text as UTF-8: bytes 0x80 to 0x9F are the code page's
// punctuation and letters (€, “ ”, –, …), the five it leaves unassigned stay the C1
// controls of the same number, and the others are Latin-1.
std::string Windows1252ToUtf8(std::string_view text);

// UTF-16 text in little-endian units as UTF-8; a surrogate without its partner becomes
// U+FFFD, and an odd last byte is dropped.
std::string Utf16LeToUtf8(std::span<const uint8_t> bytes);

}  // namespace tarveny
