#include "show/swf/swf_text.h"

#include <cstdint>

namespace tarveny {
namespace {

bool IsContinuationByte(uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

// The number of bytes of the character that starts at `index`: the length its lead byte
// announces when the continuation bytes are all there, else 1.
std::size_t CharacterLength(std::string_view text, std::size_t index) {
    const auto lead = static_cast<uint8_t>(text[index]);
    std::size_t length = 1;
    if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else if (lead >= 0xE0) {
        length = lead <= 0xEF ? 3 : 1;
    } else if (lead >= 0xC2) {
        length = 2;
    }
    if (index + length > text.size()) {
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuationByte(static_cast<uint8_t>(text[index + i]))) {
            return 1;
        }
    }
    return length;
}

}  // namespace

std::string Utf8Limited(std::string_view text, std::size_t limit) {
    std::string result;
    std::size_t index = 0;
    while (index < text.size()) {
        const char byte = text[index];
        if (byte == '\n' || byte == '\0') {
            ++index;
            continue;
        }
        const std::size_t length = CharacterLength(text, index);
        if (result.size() + length > limit) {
            break;
        }
        result.append(text.substr(index, length));
        index += length;
    }
    return result;
}

std::string FitPlaceholderText(std::string_view text, std::size_t room) {
    std::string result = Utf8Limited(text, room);
    result.resize(room, ' ');
    return result;
}

}  // namespace tarveny
