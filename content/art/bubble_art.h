#pragma once

#include <cstdint>

#include "content/art/vector_art.h"

namespace tarveny::art {

// Speech bubbles and message shapes. A bubble movie fills the outline in the user's fill
// colour (the flat part is coloured at run time) and draws shading and outline on top.

enum class BubbleStyle : uint8_t {
    Speech = 1,   // an oval with a tail to the lower left
    Thought,      // a bumpy cloud with small puffs
    Shout,        // a jagged burst
    Message,      // a rounded box with a tail
    Banner,       // a ribbon with folded ends, no tail
    NameTag,      // a badge with a header band
};

struct BubbleShape {
    ArtPath outline;     // the whole outline, tail included
    ArtBounds textArea;  // where the text goes
};

// The bubble around the origin, about width × height without its tail.
BubbleShape MakeBubble(BubbleStyle style, double width, double height);
// Soft light from the top and a shadow at the bottom, to lay over a flat fill.
VectorArt BubbleShading(const BubbleShape& bubble);
// The outline drawn as a dark stroke, plus the parts that are not filled (folds, puffs).
VectorArt BubbleOutline(BubbleStyle style, const BubbleShape& bubble);

}  // namespace tarveny::art
