#pragma once

#include <cstdint>

namespace tarveny {

class Picture;

// Colour operations, in place. Each reports each row to ReportProgress; a stopping hook
// ends it with false, keeping the rows already changed. False as well without pixels or
// for a refused argument (the picture then unchanged).

// Exchanges the red and blue byte of every pixel.
bool SwapRedAndBlue(Picture& picture);

// Every pixel becomes (g, g, g), g = (30 R + 59 G + 11 B) / 100 (integer division).
bool MakeGrayscale(Picture& picture);

// Black and white by Floyd–Steinberg error diffusion of the grey levels above: rows top
// to bottom, pixels left to right; a level of 129 or more becomes white, and the error goes
// 7/16 right and 3/16, 5/16, 1/16 to the lower-left, lower and lower-right neighbours, each
// neighbour held to 0..255. The rows are reported as they are written.
bool Dither(Picture& picture);

// The brightness table level of a percentage: percent · 255 / 100 rounded, halves away from
// zero (1 % gives 3, −1 % gives −3, 100 % gives 255).
int32_t BrightnessLevel(int32_t percent);
// Maps every byte through the brightness table of BrightnessLevel(percent), which holds
// bytes to 0..255. Refuses a percentage outside −100..100.
bool AdjustBrightness(Picture& picture, int32_t percent);
// Maps every byte through the contrast table of the level. Refuses a level outside
// −255..255.
bool AdjustContrast(Picture& picture, int32_t level);

// The number of distinct colours over all frames: those of the frames block of an
// animation, the pixels of a one-frame picture, none for a frame count of 0. No progress.
int32_t CountColors(const Picture& picture);

}  // namespace tarveny
