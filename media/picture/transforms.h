#pragma once

#include <cstdint>

#include "core/color/color_ref.h"

namespace tarveny {

class Picture;

// Angles are in degrees, turned into radians with the single-precision 0.0174533.

struct FloatPoint {
    float x;
    float y;
};

// Per output pixel a weighted mean of `samples` samples along the path from the pixel to its
// fully transformed position (turned by angle1 and angle2 about (cx, cy), zoomed by zoomX and
// zoomY, moved by −(offX, offY)), the sample at step k weighted (k / (samples − 1))², so the
// pixel itself does not count; `outside` where no pixel is found. Each row reported; a stop
// leaves the picture. Refuses fewer than 2 samples and a zoom of 0.
bool TransformBlur(Picture& picture, int32_t cx, int32_t cy, float offX, float offY, float angle1,
                   float angle2, float zoomX, float zoomY, float samples, Rgb outside);

// Maps the picture so that its x axis points along angle1 and its y axis along angle2 + 90
// degrees, scaled by (scaleX, scaleY) about (cx, cy) and moved by (offX, offY), then mixes
// each sample with tintColor by tint (0..1); fill where no pixel is found. Each row
// reported; a stop leaves the picture. Refuses a scale of 0.
bool AffineTransform(Picture& picture, int32_t cx, int32_t cy, float offX, float offY, float angle1,
                     float angle2, float scaleX, float scaleY, Rgb tintColor, float tint, ColorRef fill);

// A point mapped forward with angle1 alone (scaled, turned about (cx, cy), moved).
FloatPoint TransformPoint(float px, float py, int32_t cx, int32_t cy, float offX, float offY, float angle1,
                          float scaleX, float scaleY);
// The source position AffineTransform samples for the output point (px, py).
FloatPoint InverseTransformPoint(float px, float py, int32_t cx, int32_t cy, float offX, float offY,
                                 float angle1, float angle2, float scaleX, float scaleY);

// Draws the source's rectangle (left, top)–(right, bottom), transformed as AffineTransform
// does and tinted, into the picture in place; pixels where the source gives nothing stay. The
// area drawn is the bounding box of the rectangle's corners mapped forward with both angles,
// held to the picture. No progress. Refuses a source of another size and a scale of 0.
bool PasteTransformed(Picture& picture, const Picture& source, int32_t left, int32_t top, int32_t right,
                      int32_t bottom, int32_t cx, int32_t cy, float offX, float offY, float angle1,
                      float angle2, float scaleX, float scaleY, Rgb tintColor, float tint, ColorRef fill);

}  // namespace tarveny
