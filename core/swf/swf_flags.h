#pragma once

#include <type_traits>

namespace tarveny {

// Flag enums of the tags opt in here; then their values combine with | into the enum's
// integer type, as the tag fields hold them (Up | Over | Down).
template <typename Flag>
inline constexpr bool kIsSwfFlagEnum = false;

template <typename Flag>
concept SwfFlagEnum = std::is_enum_v<Flag> && kIsSwfFlagEnum<Flag>;

template <SwfFlagEnum Flag>
constexpr std::underlying_type_t<Flag> operator|(Flag a, Flag b) {
    using Bits = std::underlying_type_t<Flag>;
    return static_cast<Bits>(static_cast<Bits>(a) | static_cast<Bits>(b));
}

template <SwfFlagEnum Flag>
constexpr std::underlying_type_t<Flag> operator|(std::underlying_type_t<Flag> bits, Flag flag) {
    using Bits = std::underlying_type_t<Flag>;
    return static_cast<Bits>(bits | static_cast<Bits>(flag));
}

}  // namespace tarveny
