#pragma once

#include <cstdint>

namespace tarveny {

class Picture;

// Fixed turns, mirrors and rotation by any angle. Each builds a new frame, reports each
// row of the old picture to ReportProgress, and returns false with the picture unchanged
// when the hook stops it, the picture has no pixels, or an animated picture would change
// size (its other frames would no longer fit; resize animations with ResampleAllFrames).

// 90 degrees clockwise: pixel (x, y) goes to (H − 1 − y, x); width and height swap.
bool RotateRight(Picture& picture);
// Pixel (x, y) goes to (W − 1 − x, H − 1 − y).
bool Rotate180(Picture& picture);
// 90 degrees counter-clockwise: pixel (x, y) goes to (y, W − 1 − x); width and height swap.
bool RotateLeft(Picture& picture);
// Rows in reverse order.
bool MirrorVertical(Picture& picture);
// Columns in reverse order.
bool MirrorHorizontal(Picture& picture);

enum class RotatedSize { Grown = 1, Kept };

// Turns the picture clockwise by `degrees` around its centre. With both angles 0 nothing
// changes. With secondAngle 0, exactly 90, 180 and 270 degrees are the fixed turns
// (RotatedSize::Kept then centres the result on a canvas of the old size in the outside
// colour). Any other angle (or a second angle other than 0) samples the old frame, the
// uncovered area taking the outside colour; the size is kept, or grown to the turned
// corners' extent. Refuses angles that are not finite.
bool RotateByAngle(Picture& picture, float degrees, float secondAngle, RotatedSize size);

}  // namespace tarveny
