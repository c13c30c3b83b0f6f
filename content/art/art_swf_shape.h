#pragma once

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

}  // namespace tarveny
