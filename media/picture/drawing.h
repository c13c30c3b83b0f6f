#pragma once

#include <cstdint>

#include "core/color/color_ref.h"

namespace tarveny {

class Picture;

// Rectangles, gradients and the inverting selection frame, drawn into the current frame.
// Rectangles are given by two corners, both inclusive. No progress; false without pixels.

// The area a selection frame may touch, corners inclusive.
struct SelectionBounds {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool operator==(const SelectionBounds&) const = default;
};

// Fills the rectangle, its corners held to the picture; false when it is empty then.
bool FillRect(Picture& picture, int32_t x1, int32_t y1, int32_t x2, int32_t y2, ColorRef color);
// Draws the rectangle's one-pixel outline, every corner held to the picture; false when
// the rectangle is empty then.
bool DrawRect(Picture& picture, int32_t x1, int32_t y1, int32_t x2, int32_t y2, ColorRef color);

// Gradient directions: from c1 to c2 left to right, top to bottom; from c2 to c1 left to
// right, top to bottom. Any other value is kGradientDown.
inline constexpr int32_t kGradientRight = 0;
inline constexpr int32_t kGradientDown = 1;
inline constexpr int32_t kGradientRightReversed = 2;
inline constexpr int32_t kGradientDownReversed = 3;

// Fills the picture with a linear gradient: t = x / (W − 1) (or y / (H − 1)), 0 across a
// span of one pixel; each channel truncate((1 − t) start + t end).
bool FillGradient(Picture& picture, ColorRef c1, ColorRef c2, int32_t direction);
// The colour FillGradient gives at (x, y) of a width × height picture.
Rgb GradientColorAt(int32_t width, int32_t height, ColorRef c1, ColorRef c2, int32_t direction,
                    int32_t x, int32_t y);

// Inverting adds 128 to each byte of a pixel (modulo 256), so inverting twice restores it.

// Inverts the outline of the rectangle (corners put in order), clipped to the picture. A
// corner lies on two edges and keeps its colour; coinciding edges cancel. True.
bool InvertRectOutline(Picture& picture, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Inverts the square of side 2 · half + 1 around (cx, cy), but never the last column or
// row of the picture.
bool InvertSquare(Picture& picture, int32_t cx, int32_t cy, int32_t half);
// An inverting frame trunc(2 / zoom) pixels thick (at least 1) growing outwards from the
// rectangle, with eight square handles of half-side trunc(3 / zoom) (at least 3) just
// outside its corners and edge midpoints. zoom is the display scale; one that is not
// positive and finite counts as 1. Drawing the same frame again removes it.
bool DrawSelectionFrame(Picture& picture, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                        float zoom);
// The area DrawSelectionFrame may touch, for repainting: the rectangle grown by
// 3 · trunc(3 / zoom) (that at least 3) on every side, held to the int32 range.
SelectionBounds GetSelectionFrameBounds(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float zoom);

}  // namespace tarveny
