/*
 * Picks how a movie's stored bytes become UTF-8: unchanged from version 6 on, converted from
 * Windows-1252 below.
 */
#include "core/swf/swf_text.h"

#include "core/text/utf8.h"

namespace tarveny {

std::string SwfTextToUtf8(std::string_view stored, uint8_t version) {
    constexpr uint8_t kFirstUtf8Version = 6;
    if (version >= kFirstUtf8Version) {
        return std::string(stored);
    }
    return Windows1252ToUtf8(stored);
}

}  // namespace tarveny
