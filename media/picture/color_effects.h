#pragma once

#include <cstdint>

#include "core/color/color_ref.h"

namespace tarveny {

class Picture;

// Colour effects, in place, each pixel on its own. Each reports each row to ReportProgress
// with the picture's progress text; a stopping hook ends it with false, keeping the rows
// already changed. False as well without pixels or for a refused argument (the picture
// then unchanged). Bytes are divided by 255 through the single-precision 0.003921569, and
// results become bytes by ×255, truncated and clamped.

// Adds the values to the red, green and blue byte of every pixel, clamped.
bool AddColor(Picture& picture, int32_t red, int32_t green, int32_t blue);
// Mixes each pixel's lightness toward its inverse: l' = (1 − l)·k + (1 − k)·l, hue and
// saturation kept (k 1 inverts the lightness, 0.5 gives every pixel lightness 0.5).
bool Ghost(Picture& picture, float k);
// Mixes each pixel, by amount (0..100) percent, with the tint's hue and saturation at the
// pixel's own lightness.
bool OldFilm(Picture& picture, Rgb tint, int32_t amount);
// Mixes every pixel that is not exactly the key colour toward the tint by percent.
bool Tint(Picture& picture, Rgb tint, float percent, Rgb key);
// Quantises each byte v to q·trunc(v / step) with step = level·2.55 and q = trunc(step)
// (level 30: 0, 76, 152, 228). Progress is 0.5·row / height. Refuses a level below 1.
bool Posterize(Picture& picture, int32_t level);
// Every pixel keeps its hue and saturation at lightness 0.5.
bool NormalizeLightness(Picture& picture);
// Every byte v becomes 255·(v / 255)^c with c = amount·0.01 + 1: 0 and 255 stay, amount 0
// keeps the picture, a positive amount darkens the middle tones.
bool PowerCurve(Picture& picture, int32_t amount);

}  // namespace tarveny
