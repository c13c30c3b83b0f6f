#pragma once

#include "content/art/vector_art.h"

namespace tarveny::art {

// Scenery for the theme templates, in stage pixels (732 × 549).

// A curling flourish for a corner, drawn for the top-left corner around the origin.
VectorArt Flourish(ArtColor color);
// The four flourishes in the stage's corners.
VectorArt CornerFlourishes(ArtColor color);
// A string of pennants across the top of the stage.
VectorArt Bunting();
// Rolling sea along the bottom of the stage.
VectorArt Sea();
// A palm tree standing on the origin.
VectorArt PalmTree();
// A faint lattice of small diamonds over the whole stage.
VectorArt Damask(ArtColor color);
// A glowing dot of a star.
VectorArt StarDot(double radius);

}  // namespace tarveny::art
