#pragma once

#include <vector>

#include "authoring/swf/swf_shape.h"
#include "content/art/vector_art.h"

namespace tarveny {

// The art as a shape for DefineShape3 (RGBA colours): one set of styles per layer, each
// after the first begun as new style arrays, so the layers draw in order as the art does.
// Each contour is filled on its right side (the fill-1 side): outlines run clockwise on
// screen and holes (contours inside an odd number of others) counter-clockwise, which
// renderers that fill by winding and by edge sides alike draw as the art's even-odd rule.
// Gradients keep at most the 8 stops SWF 6 players read.
SwfShape SwfShapeOfArt(const VectorArt& art);

// The path's contours turned so that each is filled on its right side: outlines clockwise
// on screen, holes counter-clockwise.
std::vector<ArtContour> ContoursFilledOnTheRight(const ArtPath& path);
// The MATRIX that lays SWF's gradient square (±16384 twips) where the paint's placement
// lays its square (±1), in twips.
SwfMatrix SwfGradientMatrix(const ArtTransform& placement);

}  // namespace tarveny
