#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "core/swf/swf_records.h"

namespace tarveny {

// PlaceObject, PlaceObject2 (and PlaceObject3 read as 2): a new character at a depth, or,
// with `move`, changes to what stands there.
struct PlaceCommand {
    uint16_t depth = 0;
    bool move = false;
    std::optional<uint16_t> characterId;
    std::optional<SwfMatrix> matrix;
    std::optional<SwfColorTransform> colorTransform;
    std::optional<uint16_t> ratio;
    std::optional<std::string> name;  // UTF-8
    std::optional<uint16_t> clipDepth;
    std::span<const uint8_t> clipActions;  // as stored, for the script engine
};

// RemoveObject and RemoveObject2.
struct RemoveCommand {
    uint16_t depth = 0;
};

using DisplayCommand = std::variant<PlaceCommand, RemoveCommand>;

}  // namespace tarveny
