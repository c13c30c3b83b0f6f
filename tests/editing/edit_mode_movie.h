#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "authoring/swf/swf_tag.h"

// A preview movie as the customise editors expect one, made with the project's SWF writer:
// when the host has set "_root.movie" to "5" before the first frame, the movie sets "finish"
// to "1" on its third frame and stops; each editor's label fills the 732 x 549 stage with a
// colour of its own.
namespace tarveny::test {

struct EditLabelFill {
    std::string label;
    uint32_t rgb;  // 0xRRGGBB
};

const std::vector<EditLabelFill>& EditLabelColours();
uint32_t EditLabelColour(const std::string& label);
// The frames before "finish" is set: the host's ticks until then find no "1".
inline constexpr int kEditModeFramesBeforeFinish = 2;

// The movie's frames after its first, for a template whose first frame holds its own
// characters: the labels' rectangles take ids from firstCharacterId on.
std::vector<std::vector<SwfTag>> EditModeFrames(uint16_t firstCharacterId);
std::vector<uint8_t> EditModeMovie();

}  // namespace tarveny::test
