/*
 * Converts numbers, colours and hexadecimal digits to and from text without depending on the
 * process locale. Writing a float relies on to_chars, which ignores locales, and reading one
 * passes an own "C" locale object to strtof_l.
 */
#include "core/text/number_text.h"

#include <locale.h>
#include <stdlib.h>

#include <charconv>
#include <cstdio>

namespace tarveny {
namespace {

// The "C" locale as an object, for the _l parsing functions; made once, kept for the
// life of the process.
locale_t CLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

}  // namespace

void FormatWithThousands(std::string& text) {
    const size_t firstDigit = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    // Commas go in from the right, so places still to visit do not shift: "1234567" gets one at 4,
    // then at 1. The strict comparison keeps "-100" from becoming "-,100".
    for (size_t position = text.size(); position > firstDigit + 3;) {
        position -= 3;
        text.insert(position, 1, ',');
    }
}

std::string FloatToText(float value) {
    // The longest result, -FLT_MAX, has 39 digits before the point and 6 after it.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 6);
    // to_chars writes no terminating zero, so the end comes from result.ptr.
    return std::string(buffer, result.ptr);
}

float TextToFloat(std::string_view text) {
    // strtof_l needs a terminating zero, which a string_view does not promise.
    const std::string terminated(text);
    return strtof_l(terminated.c_str(), nullptr, CLocale());
}

std::string ColorToHtml(uint32_t color) {
    // Exactly "#", six digits and the terminator; the masks hold each part to two digits and drop
    // bits 24 to 31.
    char buffer[8];
    std::snprintf(buffer, sizeof(buffer), "#%02X%02X%02X", static_cast<unsigned>(color & 0xFF),
                  static_cast<unsigned>((color >> 8) & 0xFF),
                  static_cast<unsigned>((color >> 16) & 0xFF));
    return buffer;
}

namespace {

std::optional<uint8_t> HexDigitValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return static_cast<uint8_t>(digit - '0');
    }
    if (digit >= 'a' && digit <= 'f') {
        return static_cast<uint8_t>(digit - 'a' + 10);
    }
    if (digit >= 'A' && digit <= 'F') {
        return static_cast<uint8_t>(digit - 'A' + 10);
    }
    return std::nullopt;
}

}  // namespace

std::optional<uint8_t> ParseHexByte(char high, char low) {
    const auto highValue = HexDigitValue(high);
    const auto lowValue = HexDigitValue(low);
    if (!highValue || !lowValue) {
        return std::nullopt;
    }
    return static_cast<uint8_t>(*highValue << 4 | *lowValue);
}

}  // namespace tarveny
