/*
 * Walks, checks and converts text between UTF-8, UTF-16, Windows-1252 and wide characters.
 * WellFormedLength decides what counts as valid, and Utf8CharacterLength turns its 0 into 1, so
 * the loops built on it advance through damaged text too. DecodeSequence relies on that check
 * having been made. The two converters to UTF-8 both write through AppendUtf8.
 */
#include "core/text/utf8.h"

#include <array>

namespace tarveny {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

bool IsContinuationByte(unsigned char byte) {
    // Continuation bytes have the form 10xxxxxx, so only the top two bits are compared.
    return (byte & 0xC0) == 0x80;
}

// The sequence length announced by a lead byte, 0 for a byte that cannot lead one.
// C0, C1 and F5..FF never appear in well-formed UTF-8.
size_t AnnouncedLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

// The second byte is narrowed for some lead bytes, which rules out overlong forms,
// surrogates and values above U+10FFFF.
bool IsValidSecondByte(unsigned char lead, unsigned char second) {
    // E0 followed by less than A0 would encode a value below U+0800, ED above 9F a surrogate, F0
    // below 90 a value below U+10000, and F4 above 8F a value past U+10FFFF.
    switch (lead) {
        case 0xE0:
            return second >= 0xA0 && second <= 0xBF;
        case 0xED:
            return second >= 0x80 && second <= 0x9F;
        case 0xF0:
            return second >= 0x90 && second <= 0xBF;
        case 0xF4:
            return second >= 0x80 && second <= 0x8F;
        default:
            return IsContinuationByte(second);
    }
}

// The length of the well-formed sequence at `position`, 0 when there is none.
size_t WellFormedLength(std::string_view text, size_t position) {
    const auto lead = static_cast<unsigned char>(text[position]);
    const size_t length = AnnouncedLength(lead);
    // A sequence cut off by the end of the text counts as malformed, which also keeps the reads
    // below inside the text. The subtraction needs `position` to be no greater than the size.
    if (length == 0 || length > text.size() - position) {
        return 0;
    }
    if (length == 1) {
        return 1;
    }
    if (!IsValidSecondByte(lead, static_cast<unsigned char>(text[position + 1]))) {
        return 0;
    }
    // Only the second byte has lead-specific limits; the third and fourth need just the
    // continuation form.
    for (size_t i = 2; i < length; ++i) {
        if (!IsContinuationByte(static_cast<unsigned char>(text[position + i]))) {
            return 0;
        }
    }
    return length;
}

// Expects one whole, well-formed sequence and checks nothing itself. For E2 82 AC the lead leaves
// 2, the next byte makes it 0x82 and the last 0x20AC.
char32_t DecodeSequence(std::string_view sequence) {
    const auto lead = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1) {
        return lead;
    }
    // Indexed by sequence length; entries 0 and 1 are fillers, as single bytes have returned
    // above.
    static constexpr unsigned char kLeadMask[] = {0, 0, 0x1F, 0x0F, 0x07};
    char32_t value = lead & kLeadMask[sequence.size()];
    for (size_t i = 1; i < sequence.size(); ++i) {
        value = (value << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
    }
    return value;
}

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::string Windows1252ToUtf8(std::string_view text) {
    // 0x80 to 0x9F; 0 where the code page assigns nothing.
    static constexpr std::array<uint16_t, 32> kWindows1252High = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    constexpr unsigned kFirstHigh = 0x80;
    std::string decoded;
    // A lower bound only: a byte from 0x80 up takes two or three bytes in UTF-8.
    decoded.reserve(text.size());
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        const bool inHighRange = byte >= kFirstHigh && byte < kFirstHigh + kWindows1252High.size();
        const uint16_t mapped = inHighRange ? kWindows1252High[byte - kFirstHigh] : 0;
        // Bytes outside the table, and those with a 0 entry, keep their own number as code point:
        // 0x80 becomes U+20AC, while 0x81 stays U+0081.
        AppendUtf8(decoded, mapped != 0 ? mapped : byte);
    }
    return decoded;
}

// Encodes the number as given, without checking it, so callers must keep surrogates and values
// above U+10FFFF out. Utf16LeToUtf8 does so by substituting the replacement character.
void AppendUtf8(std::string& text, uint32_t codePoint) {
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (codePoint >> 18));
        text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

size_t Utf8CharacterLength(std::string_view text, size_t position) {
    const size_t length = WellFormedLength(text, position);
    // A length of 0 would keep the callers' loops at the same position forever.
    return length == 0 ? 1 : length;
}

// The pieces are views into `text`, so its storage must outlive the returned vector.
std::vector<std::string_view> SplitUtf8Characters(std::string_view text) {
    std::vector<std::string_view> characters;
    for (size_t position = 0; position < text.size();) {
        const size_t length = Utf8CharacterLength(text, position);
        characters.push_back(text.substr(position, length));
        position += length;
    }
    return characters;
}

std::wstring ToWideString(std::string_view text) {
    static_assert(sizeof(wchar_t) == 4, "wide texts hold one UTF-32 unit per character");
    std::wstring wide;
    wide.reserve(text.size());
    for (const std::string_view character : SplitUtf8Characters(text)) {
        // A one-byte piece from 0x80 up can only be a malformed byte, because well-formed
        // non-ASCII characters have at least two bytes. DecodeSequence must not see it, as it
        // would return the byte as a character.
        const bool malformed =
            character.size() == 1 && static_cast<unsigned char>(character[0]) >= 0x80;
        wide.push_back(
            static_cast<wchar_t>(malformed ? kReplacementCharacter : DecodeSequence(character)));
    }
    return wide;
}

std::string Utf16LeToUtf8(std::span<const uint8_t> bytes) {
    const std::size_t units = bytes.size() / 2;
    const auto unitAt = [&](std::size_t i) -> char32_t {
        return bytes[2 * i] | (bytes[2 * i + 1] << 8);
    };
    std::string text;
    text.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t unit = unitAt(i);
        if (IsHighSurrogate(unit) && i + 1 < units && IsLowSurrogate(unitAt(i + 1))) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            AppendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 1) - 0xDC00));
            // The low half has been used up; without this step it would be read again as a lone
            // surrogate.
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(text, kReplacementCharacter);
        } else {
            AppendUtf8(text, unit);
        }
    }
    return text;
}

std::string FirstUtf8Characters(std::string_view text, size_t count) {
    size_t end = 0;
    // Stops at whichever comes first, the end of the text or the count, and `end` only ever rests
    // on a character boundary.
    for (; end < text.size() && count > 0; --count) {
        end += Utf8CharacterLength(text, end);
    }
    return std::string(text.substr(0, end));
}

}  // namespace tarveny
