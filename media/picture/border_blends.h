#pragma once

#include <cstdint>

#include "core/color/color_ref.h"
#include "media/picture/border_sides.h"

namespace tarveny {

class Picture;

// Blends toward a colour, white or black, in place, each row reported: a stopping hook ends
// them with false, keeping the rows already changed (ColorEdges restores the rest); false
// without pixels or for a refused argument (the picture unchanged). The border operations
// leave the inner area as it was and refuse negative zone sizes.

// Pixels farther than innerRadius from the centre are mixed toward the colour, their own
// share falling linearly to `minimum` at outerRadius and staying there beyond. Refuses an
// outer radius not above the inner one.
bool Vignette(Picture& picture, int32_t innerRadius, int32_t outerRadius, Rgb color, float minimum);

// Border pixels mixed toward the colour: the colour at the outer edge, the picture at the
// inner edge, the corners split along their diagonals.
bool FadeBorder(Picture& picture, BorderSides zones, Rgb color);

// Border pixels mixed with white (top and left) and black (bottom and right), lit like a
// raised frame; amount (0..1) strengthens the light and shade.
bool BevelBorder(Picture& picture, BorderSides zones, float amount);

// Each channel mixed toward the colour by its edge strength (Silhouette) × strength × 0.04.
bool ColorEdges(Picture& picture, float strength, Rgb color);

}  // namespace tarveny
