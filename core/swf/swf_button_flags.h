#pragma once

#include <cstdint>

#include "core/swf/swf_flags.h"

namespace tarveny {

// Button states a button record shows in, combined with |.
enum class SwfButtonState : uint8_t {
    Up = 0x01,
    Over = 0x02,
    Down = 0x04,
    HitTest = 0x08,
};

template <>
inline constexpr bool kIsSwfFlagEnum<SwfButtonState> = true;

// Button transitions that run condition actions, combined with |.
enum class SwfButtonCondition : uint16_t {
    IdleToOverUp = 0x0001,
    OverUpToIdle = 0x0002,
    OverUpToOverDown = 0x0004,
    OverDownToOverUp = 0x0008,  // a click: released over the button
    OverDownToOutDown = 0x0010,
    OutDownToOverDown = 0x0020,
    OutDownToIdle = 0x0040,
    IdleToOverDown = 0x0080,
    OverDownToIdle = 0x0100,
};

template <>
inline constexpr bool kIsSwfFlagEnum<SwfButtonCondition> = true;

}  // namespace tarveny
