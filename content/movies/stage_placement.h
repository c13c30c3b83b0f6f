#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "authoring/swf/swf_display_tags.h"
#include "authoring/swf/swf_timeline.h"
#include "core/swf/swf_records.h"

namespace tarveny {

// The matrix of a placement: scaled, then turned clockwise by `degrees`, then moved to
// (x, y) pixels; as a movie clip's _xscale, _yscale, _rotation, _x and _y combine.
SwfMatrix PlacementMatrix(double x, double y, double scaleX = 1, double scaleY = 1,
                          double degrees = 0);

// PlaceObject2 of a character at a depth, named when a name is given.
void PlaceAt(SwfTimeline& timeline, uint16_t depth, uint16_t characterId,
             const SwfMatrix& matrix = {}, const std::string& name = {},
             std::vector<SwfClipAction> clipActions = {});

}  // namespace tarveny
