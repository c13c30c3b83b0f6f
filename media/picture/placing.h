#pragma once

#include <cstdint>

#include "core/color/color_ref.h"

namespace tarveny {

class Picture;

// Placing one picture onto another. The source's top-left pixel goes to (x, y) of the
// picture; source pixels that fall outside it are skipped. d is the picture's byte, s the
// source's. No progress; false without pixels. A source may be the picture itself.

// s.
bool Paste(Picture& picture, const Picture& source, int32_t x, int32_t y);
// (d + s) mod 256: wraps around, not clamped.
bool AddPixels(Picture& picture, const Picture& source, int32_t x, int32_t y);
// min(d + s, 255).
bool AddPixelsClamped(Picture& picture, const Picture& source, int32_t x, int32_t y);
// max(d − s, 0).
bool SubtractPixelsAt(Picture& picture, const Picture& source, int32_t x, int32_t y);
// The colour where the source pixel is black (0, 0, 0); unchanged elsewhere.
bool StampColorWhereBlack(Picture& picture, const Picture& source, int32_t x, int32_t y,
                          ColorRef color);
// With m the first (red) byte of the mask pixel: m / 255 of the source over the rest of the
// picture (255 takes the source, 0 keeps the picture). False when source and mask differ in
// size or nothing overlaps.
bool PasteWithMask(Picture& picture, const Picture& source, const Picture& mask, int32_t x,
                   int32_t y);

// Whole-picture blends: the other pictures must have the picture's size, else false and
// nothing changes. o is the other picture's byte; results truncated and held to 0..255.

// (1 − a) o + a d. Refuses an a that is not finite.
bool BlendWith(Picture& picture, const Picture& other, float a);
// (1 − a) o + a d, a being the mask pixel's first byte / 255.
bool BlendByMask(Picture& picture, const Picture& other, const Picture& mask);

enum class MaskColoring { Replace = 1, Blend };
// Where the mask pixel's first byte m is not 0: the colour (Replace), or (1 − a) d + a ·
// colour with a = m / 255 (Blend).
bool ColorizeByMask(Picture& picture, const Picture& mask, ColorRef color, MaskColoring coloring);

}  // namespace tarveny
