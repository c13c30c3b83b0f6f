/*
 * Reduces HTML to its visible text in one pass from left to right. Tags are dropped or become line
 * breaks, entities are decoded, and other bytes are copied as they are. Decoded characters go
 * straight to the output and are not read again, so "a&lt;b<br>c" gives "a<b", a line break and
 * "c".
 */
#include "flash/render/html_text.h"

#include <charconv>
#include <optional>
#include <cstdint>
#include <utility>

#include "core/text/text_checks.h"
#include "core/text/utf8.h"

namespace tarveny {
namespace {

// The character an entity's name stands for; nothing for an unknown one.
std::optional<uint32_t> EntityCharacter(std::string_view name) {
    const std::pair<std::string_view, uint32_t> named[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0},
    };
    for (const auto& [entity, character] : named) {
        if (name == entity) {
            return character;
        }
    }
    // Decimal and hexadecimal forms are both read: "#65" and "#x41" are the same character.
    if (name.size() > 1 && name[0] == '#') {
        uint32_t value = 0;
        const bool hex = name.size() > 2 && (name[1] == 'x' || name[1] == 'X');
        const std::string_view digits = name.substr(hex ? 2 : 1);
        const auto result =
            std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
        // The digits must be used up to the last one, so "#12a" is refused, as are zero, values
        // that overflow and those above the Unicode range.
        if (result.ec == std::errc() && result.ptr == digits.data() + digits.size() &&
            value > 0 && value <= 0x10FFFF) {
            return value;
        }
    }
    return std::nullopt;
}

bool BreaksLine(std::string_view tag) {
    // Folding the case makes "<BR>" and "</P>" count as well.
    const std::string name = ToLowerAscii(tag);
    return name == "br" || name == "br/" || name == "br /" || name == "/p";
}

}  // namespace

std::string HtmlToPlainText(std::string_view html) {
    std::string text;
    std::size_t position = 0;
    while (position < html.size()) {
        const char character = html[position];
        if (character == '<') {
            const std::size_t end = html.find('>', position);
            if (end == std::string_view::npos) {
                break;  // a cut tag shows nothing
            }
            if (BreaksLine(html.substr(position + 1, end - position - 1))) {
                text += '\n';
            }
            position = end + 1;
        } else if (character == '&') {
            const std::size_t end = html.find(';', position);
            const auto decoded = end == std::string_view::npos
                                     ? std::nullopt
                                     : EntityCharacter(html.substr(position + 1, end - position - 1));
            if (decoded) {
                AppendUtf8(text, *decoded);
                position = end + 1;
            } else {
                // An ampersand that opens no known entity is shown itself, and reading goes on
                // right after it: "a & b" and "&foo;" come out unchanged.
                text += character;
                ++position;
            }
        } else {
            text += character;
            ++position;
        }
    }
    return text;
}

}  // namespace tarveny
