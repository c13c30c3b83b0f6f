#pragma once

#include <cstdint>

#include "core/color/color_ref.h"
#include "media/picture/border_sides.h"

namespace tarveny {

class Picture;

// Patterned overlays, in place: a stopping hook ends them with false, keeping what they
// already changed; false without pixels or for a refused argument (the picture unchanged).

// Keeps the pixels on the grid, (xStep −1 or x mod (xStep + 1) = 0) and (yStep −1 or
// y mod (yStep + 1) = 0), and paints the others. Each row reported.
bool MaskGrid(Picture& picture, int32_t xStep, int32_t yStep, Rgb color);

// Directions of Bands: rows from the top or the bottom, columns from the left or the right.
enum class BandDirection { FromTop = 1, FromBottom, FromLeft, FromRight };

// Alternating bands of picture (pictureBand + 1 lines first) and colour (colourBand + 1
// lines); from the top the lengths grow after each band by their growth, in the other
// directions they stay. Lengths are at least 1. Each line reported, in the band order.
bool Bands(Picture& picture, int32_t pictureBand, int32_t colourBand, int32_t pictureGrowth, int32_t colourGrowth,
           BandDirection direction, Rgb color);

// The run lengths of one zone side of StripedBorder.
struct StripedBorderRuns {
    BorderSides firstPainted;
    BorderSides firstSkipped;
    BorderSides paintedGrowth;  // each at least 1
    BorderSides skippedGrowth;  // each at least 1
};

// Stripes in the four zones: painted runs (whole columns or rows of the colour) and skipped
// runs, counted from each zone's inner line outward (the left zone from column `left` down
// to 0, the right from W − right − 1 up, the top from row `top` up, the bottom from
// H − bottom − 1 down). A zone starts with a skipped run; the kind in progress at the end of
// the left zone carries into the right and on into the top; after a run its length grows.
// ReportProgress before each zone with 0.25, 0.5, 0.75 and 0.9.
bool StripedBorder(Picture& picture, BorderSides zones, const StripedBorderRuns& runs, Rgb color);

}  // namespace tarveny
