#pragma once

#include <cstdint>

#include "core/swf/swf_flags.h"

namespace tarveny {

// Flags of DefineEditText, combined with |. The tag stores them among its has-field
// bits, in another order; its reader and writer map them.
enum class SwfEditTextFlag : uint16_t {
    WordWrap = 0x0001,
    Multiline = 0x0002,
    Password = 0x0004,
    ReadOnly = 0x0008,
    AutoSize = 0x0010,
    NoSelect = 0x0020,
    Border = 0x0040,
    Html = 0x0080,
    UseOutlines = 0x0100,
};

template <>
inline constexpr bool kIsSwfFlagEnum<SwfEditTextFlag> = true;

// The alignment of an edit text's lines, as its layout stores it.
enum class SwfTextAlign : uint8_t {
    Left = 0,
    Right = 1,
    Center = 2,
    Justify = 3,
};

}  // namespace tarveny
