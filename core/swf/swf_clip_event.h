#pragma once

#include <cstdint>

#include "core/swf/swf_flags.h"

namespace tarveny {

// Clip events of PlaceObject2's clip actions, in their SWF 6 bit positions, combined
// with |.
enum class SwfClipEvent : uint32_t {
    Load = 0x00000001,
    EnterFrame = 0x00000002,
    Unload = 0x00000004,
    MouseMove = 0x00000008,
    MouseDown = 0x00000010,
    MouseUp = 0x00000020,
    KeyDown = 0x00000040,
    KeyUp = 0x00000080,
    Data = 0x00000100,
    Initialize = 0x00000200,
    Press = 0x00000400,
    Release = 0x00000800,
    ReleaseOutside = 0x00001000,
    RollOver = 0x00002000,
    RollOut = 0x00004000,
    DragOver = 0x00008000,
    DragOut = 0x00010000,
    KeyPress = 0x00020000,
    Construct = 0x00040000,
};

template <>
inline constexpr bool kIsSwfFlagEnum<SwfClipEvent> = true;

}  // namespace tarveny
