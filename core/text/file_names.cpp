#include "core/text/file_names.h"

#include "core/text/text_checks.h"
#include "core/text/text_transforms.h"
#include "core/text/utf8.h"
#include "platform/ascii_case.h"

namespace tarveny {
namespace {

constexpr std::string_view kAllowedPunctuation = "$%'-_@~`!(){}";

// Replaces every character for which `keep` is false by "_". `keep` sees the byte offset
// of the character in the text and the character itself; non-ASCII characters are
// always replaced, as one "_" each.
template <typename KeepCharacter>
std::string ReplaceCharacters(std::string_view text, KeepCharacter keep) {
    std::string result;
    result.reserve(text.size());
    for (size_t position = 0; position < text.size();) {
        const size_t length = Utf8CharacterLength(text, position);
        const bool kept = length == 1 && keep(position, text[position]);
        result += kept ? text[position] : '_';
        position += length;
    }
    return result;
}

// The offset of the dot that starts a final "html" or "htm" extension, or npos.
size_t PageExtensionDot(std::string_view name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        return dot;
    }
    const std::string_view extension = name.substr(dot + 1);
    return EqualsNoCase(extension, "html") || EqualsNoCase(extension, "htm")
               ? dot
               : std::string_view::npos;
}

}  // namespace

std::string MakeValidFileName(std::string_view text, BlankRule blanks) {
    const std::string trimmed = TrimWhiteSpace(text);
    return ReplaceCharacters(trimmed, [blanks](size_t, char character) {
        return IsAsciiLetterOrDigit(character) ||
               kAllowedPunctuation.find(character) != std::string_view::npos ||
               (character == ' ' && blanks == BlankRule::Keep);
    });
}

std::string MakeWebFileName(std::string_view text, PageExtensionRule pageExtension) {
    const std::string trimmed = TrimWhiteSpace(text);
    const size_t keptDot = pageExtension == PageExtensionRule::Keep ? PageExtensionDot(trimmed)
                                                                    : std::string_view::npos;
    return ReplaceCharacters(trimmed, [keptDot](size_t position, char character) {
        return IsAsciiLetterOrDigit(character) || position == keptDot;
    });
}

}  // namespace tarveny
