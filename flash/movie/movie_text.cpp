/*
 * Returns text of version 6 and later unchanged and widens older text byte by byte.
 */
#include "flash/movie/movie_text.h"

#include "core/text/utf8.h"

namespace tarveny {
namespace {

constexpr uint8_t kFirstUtf8Version = 6;

}  // namespace

std::string MovieTextToUtf8(std::string_view stored, uint8_t version) {
    if (version >= kFirstUtf8Version) {
        return std::string(stored);
    }
    std::string text;
    text.reserve(stored.size());
    for (const char character : stored) {
        // A signed char would make 0xE9 negative; unsigned gives U+00E9, stored as C3 A9.
        const auto byte = static_cast<unsigned char>(character);
        AppendUtf8(text, byte);
    }
    return text;
}

}  // namespace tarveny
