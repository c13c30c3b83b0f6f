#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "authoring/swf/swf_mp3_encoder.h"
#include "content/movies/component_movie.h"
#include "content/movies/show_script.h"

namespace tarveny {

// The parts a template is made of, one of each component kind.
struct TemplateParts {
    ComponentWriter background;
    ComponentWriter layout;
    ComponentWriter frame;
    ComponentWriter caption;
    ComponentWriter buttons;
    ComponentWriter intro;
    ComponentWriter credits;
};

// A template. A theme template builds its parts in; the custom base template puts each
// into a sprite marked with the component's name ("**kvbground", …), where a custom show
// loads its own components.
struct TemplateDesign {
    std::string category;  // the folder under Templates, for the ".afc" path
    std::string name;
    bool marksComponents = false;
    ShowScriptSettings script;
    ArtColor stageColor;
    TemplateParts parts;
};

// The template movie: FWS, SWF 6, 732 × 549 at 15 frames a second, character ids below
// 25000. Its frame 1 holds, in this order: caption1 … caption50 and the other named
// placeholders as push strings; the 50 photo slots (DefineBitsJPEG2, photo order, from
// slotJpegs, each JFIF); the placement texts; the one MP3 DefineSound (the music slot);
// the parts; the sprite holding "**kvstart" with the 249 after it, then the one holding
// "**kvstartb" with its 249; the placements (photos "ph<p>", decorations "d<p>_<i>") and the
// show script. Frame 2 starts the show, "play" starts the music with loops, and the editing
// labels follow. Throws std::invalid_argument unless there are 50 slot pictures.
std::vector<uint8_t> BuildTemplateMovie(const TemplateDesign& design,
                                        const std::vector<std::vector<uint8_t>>& slotJpegs,
                                        const Mp3Audio& music);

}  // namespace tarveny
