#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarveny {

// Conversions of texts and numbers as the player of a movie's version does them. From
// version 7 on, undefined is NaN as a number and "undefined" as text, and a non-empty
// text is true.
inline constexpr uint8_t kFirstStrictVersion = 7;

// A text as a number: blanks around it are allowed, "0x1F" is hexadecimal, anything else
// must be a whole decimal number or gives NaN; the empty text gives NaN.
double TextToNumber(std::string_view text);
// A text as a truth value: through its number before version 7, non-empty from 7 on.
bool TextToBoolean(std::string_view text, uint8_t version);
// parseInt: leading blanks, a sign, "0x" for radix 16 when no radix is given, then as
// many digits of the radix as there are; NaN without any.
double ParseInt(std::string_view text, int radix);
// parseFloat: leading blanks, then the longest decimal number; NaN without one.
double ParseFloat(std::string_view text);
// A number truncated to a 32-bit integer, as the bit operations take it.
int32_t ToInt32(double value);
// A number in a radix from 2 to 36 (whole numbers; others in radix 10).
std::string NumberToRadixText(double value, int radix);

// Texts count characters, not bytes: UTF-8 helpers.
std::size_t CharacterCount(std::string_view text);
// The byte offset of a character index (the end for an index past the last).
std::size_t ByteOffsetOfCharacter(std::string_view text, std::size_t index);
// The characters [start, start + count).
std::string CharacterSlice(std::string_view text, std::size_t start, std::size_t count);
// The code of the character at an index, NaN past the end.
double CharacterCodeAt(std::string_view text, std::size_t index);
std::string CharacterOfCode(uint32_t code);

// escape and unescape: %XX for every byte but letters, digits and "@*_+-./".
std::string EscapeText(std::string_view text);
std::string UnescapeText(std::string_view text);

}  // namespace tarveny
