#include "show/swf/swf_text.h"

#include "core/text/utf8.h"

#include <algorithm>

namespace tarveny {

namespace {

// Appends the whole characters of the text that fit into `limit` bytes of `result`.
void AppendUtf8Limited(std::string& result, std::string_view text, std::size_t limit) {
    std::size_t index = 0;
    while (index < text.size()) {
        // A run of bytes below 0x80, each a whole character, is taken at once.
        std::size_t runEnd = index;
        while (runEnd < text.size() && static_cast<unsigned char>(text[runEnd]) < 0x80 &&
               text[runEnd] != '\n' && text[runEnd] != '\0') {
            ++runEnd;
        }
        const std::size_t fitting = std::min(runEnd - index, limit - result.size());
        result.append(text.data() + index, fitting);
        if (fitting < runEnd - index || runEnd == text.size()) {
            return;
        }
        index = runEnd;
        if (text[index] == '\n' || text[index] == '\0') {
            ++index;
            continue;
        }
        const std::size_t length = Utf8CharacterLength(text, index);
        if (result.size() + length > limit) {
            return;
        }
        result.append(text.data() + index, length);
        index += length;
    }
}

}  // namespace

std::string Utf8Limited(std::string_view text, std::size_t limit) {
    std::string result;
    result.reserve(std::min(text.size(), limit));
    AppendUtf8Limited(result, text, limit);
    return result;
}

std::string FitPlaceholderText(std::string_view text, std::size_t room) {
    std::string result;
    // One more for the zero byte that ends the string in the movie.
    result.reserve(room + 1);
    AppendUtf8Limited(result, text, room);
    result.resize(room, ' ');
    return result;
}

}  // namespace tarveny
