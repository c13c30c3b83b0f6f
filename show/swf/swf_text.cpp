#include "show/swf/swf_text.h"

#include "core/text/utf8.h"

namespace tarveny {

std::string Utf8Limited(std::string_view text, std::size_t limit) {
    std::string result;
    std::size_t index = 0;
    while (index < text.size()) {
        const char byte = text[index];
        if (byte == '\n' || byte == '\0') {
            ++index;
            continue;
        }
        const std::size_t length = Utf8CharacterLength(text, index);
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
