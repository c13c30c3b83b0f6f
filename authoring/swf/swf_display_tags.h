#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "authoring/swf/swf_tag.h"
#include "authoring/swf/swf_timeline.h"
#include "core/swf/swf_button_flags.h"
#include "core/swf/swf_clip_event.h"
#include "core/swf/swf_records.h"

namespace tarveny {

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

// The first forms: PlaceObject always places a character, with a colour transform
// without alpha; RemoveObject names the character it removes.
SwfTag PlaceObject(uint16_t characterId, uint16_t depth, const SwfMatrix& matrix,
                   const std::optional<SwfColorTransform>& colorTransform = std::nullopt);
SwfTag RemoveObject(uint16_t characterId, uint16_t depth);

// DefineSprite: the sprite's id, frame count and tags, definition tags included.
SwfTag DefineSprite(uint16_t id, const SwfTimeline& timeline);

struct SwfButtonRecord {
    uint8_t states = 0;  // SwfButtonState values, at least one
    uint16_t characterId = 0;
    uint16_t depth = 1;
    SwfMatrix matrix;
    SwfColorTransform colorTransform;
};

struct SwfButtonAction {
    uint16_t conditions = 0;  // SwfButtonCondition values
    uint8_t keyCode = 0;      // 0 for none, else the key (1-127) that runs the actions
    std::vector<uint8_t> actions;  // assembled, ending with End
};

SwfTag DefineButton2(uint16_t id, const std::vector<SwfButtonRecord>& records,
                     const std::vector<SwfButtonAction>& actions, bool trackAsMenu = false);

// DefineButton: the records without colour transforms (theirs must be the identity),
// and one action list (assembled, ending with End; empty for none) run on a click.
SwfTag DefineButton(uint16_t id, const std::vector<SwfButtonRecord>& records,
                    const std::vector<uint8_t>& actions = {});

}  // namespace tarveny
