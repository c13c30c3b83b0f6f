/*
 * Converts script texts to numbers and back, and handles texts by UTF-8 character and by %XX
 * escape. TextToNumber is strict and wants the whole text to be a number, while ParseInt and
 * ParseFloat take the longest valid start; they share the same digit and decimal helpers. Text
 * that holds no number gives NaN instead of an error. The functions keep no state, and the views
 * they pass around point into the caller's text.
 */
#include "flash/avm1/script_conversions.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tarveny {
namespace {

constexpr double kConversionNaN = std::numeric_limits<double>::quiet_NaN();

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Letters of either case count from 10, so 'f' and 'F' are 15. The 99 lies above the largest
// radix, 36, so a caller's single comparison with the radix also refuses characters that are no
// digits.
int DigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'Z') {
        return c - 'A' + 10;
    }
    return 99;
}

// At least one character must follow the "0x". A bare "0x" is thus no hexadecimal: ParseInt reads
// its "0" and gives 0, and TextToNumber gives NaN.
bool StartsWithHexPrefix(std::string_view text) {
    return text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

// The length of the longest decimal number at the start ("12", "-1.5e3", ".5").
std::size_t DecimalPrefixLength(std::string_view text) {
    std::size_t position = 0;
    if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
        ++position;
    }
    std::size_t digits = 0;
    // The cast matters: passing isdigit a negative char, as UTF-8 bytes may be, is undefined.
    while (position < text.size() && std::isdigit(static_cast<unsigned char>(text[position]))) {
        ++position;
        ++digits;
    }
    if (position < text.size() && text[position] == '.') {
        ++position;
        while (position < text.size() && std::isdigit(static_cast<unsigned char>(text[position]))) {
            ++position;
            ++digits;
        }
    }
    // Digits on both sides of the point count together, so "5." and ".5" are numbers, but "-" and
    // "." are not.
    if (digits == 0) {
        return 0;
    }
    if (position < text.size() && (text[position] == 'e' || text[position] == 'E')) {
        std::size_t exponent = position + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            ++exponent;
        }
        const std::size_t exponentDigits = exponent;
        while (exponent < text.size() && std::isdigit(static_cast<unsigned char>(text[exponent]))) {
            ++exponent;
        }
        // An exponent belongs to the number only if it has digits: "2e+5" has length 4, while
        // "2e+" has length 1 and stops before the "e".
        if (exponent > exponentDigits) {
            position = exponent;
        }
    }
    return position;
}

// Expects text already measured by DecimalPrefixLength, because from_chars alone would also accept
// "inf" and "nan" and ignore trailing characters. It refuses a leading plus, which is why that is
// removed first.
double ParseDecimal(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = kConversionNaN;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        return !text.empty() && text.front() == '-' ? -HUGE_VAL : HUGE_VAL;
    }
    return result.ec == std::errc() ? value : kConversionNaN;
}

// Whole digits of a radix, as many as there are; NaN without any.
double ParseDigits(std::string_view text, int radix) {
    double value = 0;
    std::size_t used = 0;
    for (const char c : text) {
        const int digit = DigitValue(c);
        if (digit >= radix) {
            break;
        }
        // Builds the value from the left: "7f" in radix 16 is 7 * 16 + 15 = 127. A double loses
        // precision on long input where an integer would overflow.
        value = value * radix + digit;
        ++used;
    }
    return used == 0 ? kConversionNaN : value;
}

// A stray continuation byte (0x80 to 0xBF) counts as length 1, so the result is at least 1 and a
// loop stepping by it moves forward on malformed text too.
std::size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    if (lead >= 0xC0) {
        return 2;
    }
    return 1;
}

}  // namespace

double TextToNumber(std::string_view text) {
    text = TrimBlanks(text);
    if (text.empty()) {
        return kConversionNaN;
    }
    if (StartsWithHexPrefix(text)) {
        const std::string_view digits = text.substr(2);
        const double value = ParseDigits(digits, 16);
        // ParseDigits stops quietly at the first bad character, so the digits are checked again:
        // "0x1F" is 31 but "0x1G" is NaN. With a sign in front, "-0x1F" is not taken as
        // hexadecimal and fails the decimal test.
        for (const char c : digits) {
            if (DigitValue(c) >= 16) {
                return kConversionNaN;
            }
        }
        return value;
    }
    if (DecimalPrefixLength(text) != text.size()) {
        return kConversionNaN;
    }
    return ParseDecimal(text);
}

// The text "0" is false in version 6 and true in version 7; "true" is NaN as a number, so it is
// false in version 6.
bool TextToBoolean(std::string_view text, uint8_t version) {
    if (version >= kFirstStrictVersion) {
        return !text.empty();
    }
    const double number = TextToNumber(text);
    return !std::isnan(number) && number != 0;
}

double ParseInt(std::string_view text, int radix) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Radix 0 stands for none given. The sign is already gone here, so "-0x1F" gives -31. A
    // leading zero does not mean octal: "017" gives 17.
    if (radix == 0) {
        radix = 10;
        if (StartsWithHexPrefix(text)) {
            radix = 16;
            text.remove_prefix(2);
        }
    } else if (radix == 16 && StartsWithHexPrefix(text)) {
        text.remove_prefix(2);
    }
    // Checked before ParseDigits, which relies on a radix in this range.
    if (radix < 2 || radix > 36) {
        return kConversionNaN;
    }
    const double value = ParseDigits(text, radix);
    return negative ? -value : value;
}

// Characters after the number are ignored: "1.5e3px" gives 1500. Hexadecimal is not known here, so
// "0x1F" gives 0.
double ParseFloat(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    const std::size_t length = DecimalPrefixLength(text);
    return length == 0 ? kConversionNaN : ParseDecimal(text.substr(0, length));
}

int32_t ToInt32(double value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    // Reduces modulo 2^32 before the casts, since casting a double outside the integer's range is
    // undefined. fmod keeps the sign, so negatives are lifted by 2^32: -1 becomes 4294967295,
    // whose 32 bits read as signed are -1 again. 2147483648 becomes -2147483648.
    const double wrapped = std::fmod(std::trunc(value), 4294967296.0);
    return static_cast<int32_t>(static_cast<uint32_t>(
        static_cast<int64_t>(wrapped < 0 ? wrapped + 4294967296.0 : wrapped)));
}

std::string NumberToRadixText(double value, int radix) {
    // Below 2^53 each whole double is exact and fits the uint64_t. Everything else gets the empty
    // text, which tells NumberToString to fall back to decimal.
    if (radix < 2 || radix > 36 || !std::isfinite(value) || value != std::trunc(value) ||
        std::fabs(value) >= 9007199254740992.0) {
        return "";
    }
    const bool negative = value < 0;
    auto magnitude = static_cast<uint64_t>(std::fabs(value));
    std::string digits;
    // Digits come out lowest first and are put in front; -5 in radix 2 gives 1, 0, 1 and so
    // "-101". The loop tests at its end so that 0 still yields "0".
    do {
        digits.insert(digits.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[magnitude % radix]);
        magnitude /= radix;
    } while (magnitude > 0);
    return negative ? "-" + digits : digits;
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        // Bytes of the form 10xxxxxx continue a character and are skipped, so the two bytes of "é"
        // count once.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

std::size_t ByteOffsetOfCharacter(std::string_view text, std::size_t index) {
    std::size_t offset = 0;
    while (index > 0 && offset < text.size()) {
        offset += Utf8Length(static_cast<unsigned char>(text[offset]));
        --index;
    }
    // A sequence cut off at the end of the text can carry the offset past it; the clamp keeps
    // substr in its callers valid.
    return std::min(offset, text.size());
}

// The count is measured from the start already found: in "añb", start 1 and count 1 give byte 1,
// then 2 bytes, so "ñ". A start past the end gives empty text, and too large a count gives the
// rest.
std::string CharacterSlice(std::string_view text, std::size_t start, std::size_t count) {
    const std::size_t begin = ByteOffsetOfCharacter(text, start);
    const std::string_view rest = text.substr(begin);
    return std::string(rest.substr(0, ByteOffsetOfCharacter(rest, count)));
}

double CharacterCodeAt(std::string_view text, std::size_t index) {
    const std::size_t offset = ByteOffsetOfCharacter(text, index);
    if (offset >= text.size()) {
        return kConversionNaN;
    }
    const auto lead = static_cast<unsigned char>(text[offset]);
    const std::size_t length = std::min(Utf8Length(lead), text.size() - offset);
    // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. For "é" (C3 A9) that leaves 3, and 3 << 6 | 0x29 is 233.
    uint32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (std::size_t i = 1; i < length; ++i) {
        code = code << 6 | (static_cast<unsigned char>(text[offset + i]) & 0x3F);
    }
    return code;
}

// The reverse of CharacterCodeAt: 233 becomes the bytes C3 A9. Codes from 0x110000 on, beyond
// Unicode, give empty text.
std::string CharacterOfCode(uint32_t code) {
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x110000) {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

// Works on bytes, not characters: a space becomes "%20" and "é" becomes "%C3%A9".
std::string EscapeText(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || std::string_view("@*_+-./").find(c) != std::string_view::npos) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

std::string UnescapeText(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both hex digits must lie inside the text; otherwise the "%" is kept as it stands, as in
        // "100%". "%41" gives 4 * 16 + 1 = 65, the letter A.
        if (text[i] == '%' && i + 2 < text.size() + 0 && DigitValue(text[i + 1]) < 16 &&
            DigitValue(text[i + 2]) < 16) {
            out += static_cast<char>(DigitValue(text[i + 1]) * 16 + DigitValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace tarveny
