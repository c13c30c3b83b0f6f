#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "authoring/swf/swf_tag.h"
#include "core/swf/swf_records.h"

namespace tarveny {

SwfTag SetBackgroundColor(SwfRgb color);
// Names the current frame, for GotoLabel.
SwfTag FrameLabel(std::string_view label);
// Runs the actions (assembled, ending with End) when the frame is shown.
SwfTag DoAction(const std::vector<uint8_t>& actions);
// Runs the actions (assembled, ending with End) once, before the frame's DoAction, the
// first time the frame is reached; they belong to the sprite of that id.
SwfTag DoInitAction(uint16_t spriteId, const std::vector<uint8_t>& actions);
// Makes characters reachable by name: (id, name) pairs.
SwfTag ExportAssets(const std::vector<std::pair<uint16_t, std::string>>& assets);

}  // namespace tarveny
