#pragma once

#include <cstdint>

#include "authoring/swf/swf_shape.h"
#include "authoring/swf/swf_tag.h"

namespace tarveny {

enum class SwfMorphShapeVersion : uint8_t {
    MorphShape1 = 1,  // DefineMorphShape
    MorphShape2,      // DefineMorphShape2: edge bounds, and line styles with caps and joins (written round)
};

// DefineMorphShape or DefineMorphShape2: a shape drawn between two forms by the ratio of
// its place tag. `start` and `end` hold the same styles, each with its form's values (the
// fill types and the number of gradient stops alike), and the same edges in the same order,
// each with its form's points; a straight edge may meet a curved one. The start form's
// style choices hold for both, and only its moves are taken from the end form. Colours are
// written with alpha. Misuse (styles that do not pair up, new style arrays) throws
// std::invalid_argument.
SwfTag DefineMorphShape(uint16_t id, const SwfShape& start, const SwfShape& end,
                        SwfMorphShapeVersion version = SwfMorphShapeVersion::MorphShape1);

}  // namespace tarveny
