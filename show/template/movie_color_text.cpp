/*
 * Turns a colour into fixed-width hexadecimal text by joining its channels with red highest and
 * padding with zeros.
 */
#include "show/template/movie_color_text.h"

#include <array>
#include <charconv>

namespace tarveny {

std::string MovieColorText(ColorRef color) {
    const uint32_t value = (static_cast<uint32_t>(RedOf(color)) << 16) |
                           (static_cast<uint32_t>(GreenOf(color)) << 8) | BlueOf(color);
    std::array<char, 8> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value, 16).ptr;
    std::string text(digits.data(), end);
    // Three bytes give at most six digits, so the subtraction can't wrap. A green of 128 gives
    // "8000", padded to "008000".
    return std::string(6 - text.size(), '0') + text;
}

}  // namespace tarveny
