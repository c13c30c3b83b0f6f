#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarveny {

// Groups the digits of a whole-number text in threes with ",", counted from the right:
// "1000" becomes "1,000", "100" stays. A leading sign is not counted as a digit.
void FormatWithThousands(std::string& text);

// The value with six decimals ("100.000000"), always with a "." whatever the locale,
// because these texts are stored in settings and read back on other machines.
std::string FloatToText(float value);

// The number at the start of the text (after white space), read as C's "%f" reads it but
// always with "." as the decimal point; 0 when the text does not start with a number.
float TextToFloat(std::string_view text);

// A colour value (red in the low byte, then green, then blue) as an HTML colour text:
// "#" and two upper-case hexadecimal digits each for red, green and blue.
std::string ColorToHtml(uint32_t color);

// The byte that two hexadecimal digits give, in either case ('3', 'f' give 0x3F); nothing
// when either is not a hexadecimal digit.
std::optional<uint8_t> ParseHexByte(char high, char low);

}  // namespace tarveny
