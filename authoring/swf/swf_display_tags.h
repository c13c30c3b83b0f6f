#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "authoring/swf/swf_flags.h"
#include "authoring/swf/swf_tag.h"
#include "authoring/swf/swf_timeline.h"
#include "core/swf/swf_records.h"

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

struct SwfClipAction {
    uint32_t events = 0;   // SwfClipEvent values
    uint8_t keyCode = 0;   // with KeyPress
    std::vector<uint8_t> actions;  // assembled, ending with End
};

// PlaceObject2: places a character at a depth, or with `move` changes what stands there.
// Clip actions take the SWF 6 form (32-bit event flags).
struct SwfPlaceObject {
    uint16_t depth = 1;
    bool move = false;
    std::optional<uint16_t> characterId;
    std::optional<SwfMatrix> matrix;
    std::optional<SwfColorTransform> colorTransform;  // written with alpha
    std::optional<uint16_t> ratio;
    std::optional<std::string> name;
    std::optional<uint16_t> clipDepth;
    std::vector<SwfClipAction> clipActions;
};

SwfTag PlaceObject2(const SwfPlaceObject& place);
SwfTag RemoveObject2(uint16_t depth);

// DefineSprite: the sprite's id, frame count and tags, definition tags included.
SwfTag DefineSprite(uint16_t id, const SwfTimeline& timeline);

// Button states a button record shows in, combined with |.
enum class SwfButtonState : uint8_t {
    Up = 0x01,
    Over = 0x02,
    Down = 0x04,
    HitTest = 0x08,
};

template <>
inline constexpr bool kIsSwfFlagEnum<SwfButtonState> = true;

struct SwfButtonRecord {
    uint8_t states = 0;  // SwfButtonState values, at least one
    uint16_t characterId = 0;
    uint16_t depth = 1;
    SwfMatrix matrix;
    SwfColorTransform colorTransform;
};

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

struct SwfButtonAction {
    uint16_t conditions = 0;  // SwfButtonCondition values
    uint8_t keyCode = 0;      // 0 for none, else the key (1-127) that runs the actions
    std::vector<uint8_t> actions;  // assembled, ending with End
};

SwfTag DefineButton2(uint16_t id, const std::vector<SwfButtonRecord>& records,
                     const std::vector<SwfButtonAction>& actions, bool trackAsMenu = false);

}  // namespace tarveny
