#pragma once

#include <cstdint>

#include "core/color/color_ref.h"
#include "media/picture/border_sides.h"

namespace tarveny {

class Picture;

// Random and blurred decorations of the border zones. The inner area always stays as it
// was, and negative zone sizes are refused. Random ones seed the run time's generator with
// W·H, so a preview and the final rendering of a photo agree. False without pixels.

// amount·10 straight lines in the colour between random points on the picture's edges, each
// after one ReportProgress call; a stop ends with false and keeps the lines drawn.
bool RandomLinesBorder(Picture& picture, BorderSides zones, Rgb color, int32_t amount);

enum class SpotShape { Ellipses = 1, Circles };
enum class SpotColoring { Given = 1, Shaded, Random };

// The radii of RandomSpotsBorder's spots: each drawn from minimum up to below maximum
// (maximum itself when the two are equal).
struct SpotRadii {
    int32_t maxX;
    int32_t minX;
    int32_t maxY;
    int32_t minY;
};

// `count` filled spots at random places around and over the picture, each after one
// ReportProgress call (i / count); coloured with the colour, a random shade of it, or a
// random colour. A stop leaves the picture. Refuses radii below 1 and a minimum above its
// maximum.
bool RandomSpotsBorder(Picture& picture, BorderSides zones, SpotRadii radii, Rgb color, SpotColoring coloring,
                       int32_t count, SpotShape shape);

// Each border pixel takes the pixel at a random offset (x by −ax .. ax − 1 first, then y),
// held inside the picture. Each row reported; a stop leaves the picture. Refuses ax or ay
// below 1.
bool ScatterBorder(Picture& picture, BorderSides zones, int32_t ax, int32_t ay);

// `passes` passes of a 3 × 3 mean over the border pixels, the zones shrinking by their
// starting size / passes after each pass, so the blur is strongest at the outer edge.
// Progress (y + p·H) / (passes·H) in pass p; a stop ends with false, keeping the passes done.
bool BlurBorder(Picture& picture, BorderSides zones, int32_t passes);

// ScatterBorder, then BlurBorder.
bool FrostedBorder(Picture& picture, BorderSides zones, int32_t ax, int32_t ay, int32_t passes);

}  // namespace tarveny
