#pragma once

#include <cstdint>

#include "core/color/color_ref.h"

namespace tarveny {

class Picture;

// Circular brushes. A dab treats the pixels within half = size / 2 of (cx, cy) (the
// truncated distance at most half) and marks each treated pixel with 1 in the picture's
// mask, which records the current stroke (an empty mask is made when there is none;
// clearing it between strokes is the caller's business). Before each row of the dab inside
// the picture, ReportProgress(progress text, 0.5); a stop ends the dab with false, rows
// already treated staying treated. False without pixels or for a value that is not finite.

enum class BrushPass { EveryDab = 1, OncePerStroke };

// Each channel becomes truncate((1 − opacity) channel + opacity brush), held to 0..255. With
// BrushPass::OncePerStroke a pixel already marked is skipped.
bool PaintDisc(Picture& picture, int32_t cx, int32_t cy, int32_t size, float opacity, Rgb color,
               BrushPass pass);

// Where red is above the mean of green and blue, red moves towards that mean (integer
// half of their sum) by the strength; green and blue never change. A pixel already marked
// is skipped.
bool ReduceRedInDisc(Picture& picture, int32_t cx, int32_t cy, int32_t size, float strength);

}  // namespace tarveny
