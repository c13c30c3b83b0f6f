#pragma once

#include <cstdint>

#include "content/art/vector_art.h"

namespace tarveny::art {

// Photo frames and show buttons. Their colour is chosen by the user: each piece has a
// flat part, which the movie colours at run time, and a shade laid over it (light and
// shadow in white and black with alpha), which keeps its look in any colour.

struct TintedPiece {
    VectorArt flat;
    VectorArt shade;

    // The flat part in one colour.
    VectorArt FlatIn(ArtColor color) const;
    // The piece as it shows in that colour: the flat part with the shade over it.
    VectorArt In(ArtColor color) const;
};

enum class FrameStyle : uint8_t { Bevel = 1, Classic, SimpleLine };

double FrameThickness(FrameStyle style);
// The top edge of the frame: 100 pixels long from x = 0, the frame's thickness from its
// outside at y = 0 to its inside. Movies stretch it along x and turn it for the others.
TintedPiece FrameEdge(FrameStyle style);
// The top-left corner, thickness × thickness, its outer corner at the origin.
TintedPiece FrameCorner(FrameStyle style);

enum class ButtonStyle : uint8_t { Round = 1, Square };

// A "next" button around the origin (the "previous" one is its mirror image); about 44
// pixels wide.
TintedPiece ShowButton(ButtonStyle style);
// The white arrow or chevron drawn over the button.
VectorArt ButtonSymbol(ButtonStyle style);

}  // namespace tarveny::art
