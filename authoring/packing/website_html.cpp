/*
 * Turns names and paths into text that can stand in the site's pages. Shown text goes through
 * character escaping alone, while links are first percent-encoded byte by byte and then escaped as
 * well. The functions keep no state.
 */
#include "authoring/packing/website_html.h"


#include "core/text/text_checks.h"

namespace tarveny {
namespace {

constexpr std::string_view kPathPunctuation = "-._~!$&'()*+,;=:@/";

bool IsUrlPathCharacter(char character) {
    return IsAsciiLetterOrDigit(character) || kPathPunctuation.find(character) != std::string_view::npos;
}

}  // namespace

std::string HtmlEscaped(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char character : text) {
        switch (character) {
            case '&':
                result += "&amp;";
                break;
            case '<':
                result += "&lt;";
                break;
            case '>':
                result += "&gt;";
                break;
            case '"':
                result += "&quot;";
                break;
            default:
                result += character;
        }
    }
    return result;
}

// The order matters: escaping first would put a "#"-free but altered path through the encoder. "a
// b&c" becomes "a%20b&c" and then "a%20b&amp;c". A "%" is encoded too, so pass plain paths: "%20"
// would turn into "%2520".
std::string HtmlLink(std::string_view path) {
    static constexpr std::string_view kHexDigits = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(path.size());
    for (char character : path) {
        if (IsUrlPathCharacter(character)) {
            encoded += character;
            continue;
        }
        // char may be signed, and a negative value would give an index outside the digit table.
        // Byte 0xE9 gives digits 14 and 9, hence "%E9".
        const auto byte = static_cast<unsigned char>(character);
        encoded += '%';
        encoded += kHexDigits[byte >> 4];
        encoded += kHexDigits[byte & 0x0F];
    }
    return HtmlEscaped(encoded);
}

std::string FontTag(std::string_view color, int size) {
    return "<FONT FACE='Arial, Helvetica, sans-serif' COLOR=" + std::string(color) + " SIZE=" + std::to_string(size) +
           ">";
}

}  // namespace tarveny
