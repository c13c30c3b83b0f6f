/*
 * Classifies texts by comparing and searching characters, independent of the locale and without
 * changing the text.
 */
#include "core/text/text_checks.h"

#include <algorithm>

namespace tarveny {
namespace {

bool HasAtAfterFirstCharacter(std::string_view address) {
    // An empty text is fine here: find with a start past the end returns npos.
    return address.find('@', 1) != std::string_view::npos;
}

}  // namespace

bool IsAsciiLetterOrDigit(char character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
           (character >= '0' && character <= '9');
}

bool IsPlainIdentifier(std::string_view text) {
    return std::ranges::all_of(
        text, [](char character) { return IsAsciiLetterOrDigit(character) || character == '_'; });
}

bool IsValidAddressList(std::string_view text, AddressListRule rule) {
    if (text.find(';') == std::string_view::npos) {
        return HasAtAfterFirstCharacter(text);
    }
    if (rule != AddressListRule::AllowList) {
        return false;
    }
    bool anyAddress = false;
    size_t start = 0;
    // Equality is allowed so that the empty part after a final ";" gets its pass: "a@b;" has size
    // 4 and reaches start 4, then 5 ends the loop.
    while (start <= text.size()) {
        const size_t end = std::min(text.find(';', start), text.size());
        const std::string_view part = text.substr(start, end - start);
        if (!part.empty()) {
            if (!HasAtAfterFirstCharacter(part)) {
                return false;
            }
            anyAddress = true;
        }
        start = end + 1;
    }
    // False for a text of separators alone, such as ";;".
    return anyAddress;
}

}  // namespace tarveny
