#pragma once

#include <cstdint>
#include <span>

#include "flash/movie/display_command.h"

namespace tarveny {

// Reads the bodies of the display-list tags. Damaged bodies throw MovieFormatError.
class DisplayTagReader {
public:
    static PlaceCommand ReadPlaceObject(std::span<const uint8_t> body);
    static PlaceCommand ReadPlaceObject2(std::span<const uint8_t> body, uint8_t version);
    // PlaceObject3 as PlaceObject2: its class name, filters, blend mode, bitmap caching and
    // visibility are read past and not used. Clip actions after a filter list are dropped.
    static PlaceCommand ReadPlaceObject3(std::span<const uint8_t> body, uint8_t version);
    static RemoveCommand ReadRemoveObject(std::span<const uint8_t> body);
    static RemoveCommand ReadRemoveObject2(std::span<const uint8_t> body);
};

}  // namespace tarveny
